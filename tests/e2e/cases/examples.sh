# Every example world, laid out as installed, loads through "Lataa kenttä..." and, launched with a double-click, flies:
# its first planet shows where its description puts it, the satellite starts from the example's Earth,
# and a second later it is well away from there. A load leaves the satellite where it stood; a flight
# started and stopped at once puts it on the new Earth's rim, as the README's first steps say.
source "$(dirname "$0")/../lib.sh"
examples_source=$(cd "$(dirname "$0")/../../../examples" && pwd)
descriptions="$examples_source/descriptions"
e2e_setup
# The program and the worlds laid out as an install puts them (the install test checks that it does): a
# real install from the build tree would add to that tree's record of its installs, which its uninstall
# target follows.
root="$E2E_TMP/root"
install -D "$LUMIVA_BIN" "$root/usr/bin/lumiva"
install -D -m 644 -t "$root/usr/share/lumiva/examples" "$examples_source"/worlds/*.dat
LUMIVA_BIN="$root/usr/bin/lumiva"
examples=("$root"/usr/share/lumiva/examples/*)
[ "${#examples[@]}" -ge 5 ] || e2e_fail "only ${#examples[@]} examples installed"
e2e_start_lumiva

# The centre of the satellite, from the yellow pixels of the last screenshot's client area.
satellite() {
  convert "$LAST_SHOT" -crop "${CLIENT_W}x$CLIENT_H+$ORIGIN_X+$ORIGIN_Y" +repage -fuzz 15% -fill black \
    +opaque '#FFFF00' -format '%@' info: | awk -F'[x+]' '{ print int($3 + $1 / 2), int($4 + $2 / 2) }'
}

for world in "${examples[@]}"; do
  name=$(basename "$world" .dat)
  [ -f "$descriptions/$name.txt" ] || e2e_fail "$name has no description"
  # shellcheck disable=SC2046
  set -- $(awk '/^planeetta/ && ++n == 2 { print $2, $3, $4, $5, toupper($6) }' "$descriptions/$name.txt")
  centre_x=$(($1 + $3 / 2)) centre_y=$(($2 + $4 / 2)) colour=$5
  # The launch point on the rim of planet 0's box, at the launch angle.
  read -r launch_x launch_y <<<"$(awk '/^kulma/ { a = $2 * atan2(1, 1) / 45 }
    /^planeetta/ && ++n == 1 { print int((cos(a) + 1) * $4 / 2 + $2 + 0.5), int((sin(a) + 1) * $5 / 2 + $3 + 0.5) }' \
    "$descriptions/$name.txt")"

  e2e_popup 1270 995
  e2e_menu_choose 8
  e2e_wait_windows 2
  e2e_choose_file "$world"
  e2e_move 1270 995
  e2e_shot "$name-loaded"
  e2e_expect_pixel "$centre_x" "$centre_y" "$colour"
  e2e_double_click 1270 995
  e2e_double_click 1270 995
  e2e_shot "$name-ready"
  read -r x0 y0 <<<"$(satellite)"
  [ $((x0 - launch_x)) -ge -2 ] && [ $((x0 - launch_x)) -le 2 ] && [ $((y0 - launch_y)) -ge -2 ] &&
    [ $((y0 - launch_y)) -le 2 ] || e2e_fail "$name: the satellite waits at $x0,$y0, not at $launch_x,$launch_y"

  e2e_double_click 1270 995
  sleep 1
  e2e_shot "$name-flying"
  e2e_double_click 1270 995  # stops it: no example leaves the window this soon
  read -r x1 y1 <<<"$(satellite)"
  distance=$(( (x1 - x0) * (x1 - x0) + (y1 - y0) * (y1 - y0) ))
  [ "$distance" -gt 900 ] || e2e_fail "$name: the satellite went from $x0,$y0 only to $x1,$y1"
done
e2e_lopeta 1270 995
e2e_wait_exit 5
e2e_done
