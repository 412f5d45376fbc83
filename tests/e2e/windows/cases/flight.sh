# A flight: the launch power through the program's own input dialog, a double-click that launches, the path
# on J, and a second double-click that stops the flight and puts the satellite back on the Earth's rim.
source "$(dirname "$0")/../lib.sh"
win_setup

# The brightest yellow in the client row through the launch point, as "X" of its first pixel.
yellow_at() {
  convert "$LAST_SHOT" -crop "${CLIENT_W}x1+$ORIGIN_X+$((ORIGIN_Y + 267))" +repage txt:"$E2E_TMP/row.txt"
  awk -F'[,:]' '/#FFFF00/ {print $1; exit}' "$E2E_TMP/row.txt"
}

e2e_start_lumiva
win_menu "$WIN_VOIMA"
e2e_wait_windows 2
xdotool type --delay 40 5
e2e_key Return
e2e_wait_windows 1
e2e_key j
e2e_double_click 900 700
sleep 1
e2e_shot flying
x=$(yellow_at)
# 5 pixels a frame at 25 frames a second: about 125 pixels right of the launch point after a second.
[ -n "$x" ] && [ "$x" -gt 420 ] && [ "$x" -lt 650 ] || e2e_fail "the satellite is not where a second's flight takes it: ${x:-none}"
# The path, a line through the satellite's centres, at y 267.5.
convert "$LAST_SHOT" -crop "1x4+$((ORIGIN_X + 400))+$((ORIGIN_Y + 266))" +repage -format '%[max]' info: |
  grep -qv '^0$' || e2e_fail "no path behind the satellite"
e2e_double_click 900 700
sleep 0.5
e2e_shot stopped
e2e_expect_pixel 367 267 ffff00
win_menu "$WIN_LOPETA"
e2e_wait_exit 10
[ "$(win_field 24)" -eq 5 ] || e2e_fail "the launch power kept is $(win_field 24), not 5"
e2e_done
