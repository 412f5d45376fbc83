# A start-up warning (here: an autosave that is not a whole world) opens once the window is shown
# maximised, centred over it, not over the small window it was before it was maximised.
source "$(dirname "$0")/../lib.sh"
e2e_setup
printf 'abc' >"$E2E_WORK/settinkit.dat"
e2e_start_lumiva

box=""
for i in $(seq 40); do
  for w in $(xdotool search --onlyvisible --class lumiva 2>/dev/null); do [ "$w" != "$WIN" ] && box=$w; done
  [ -n "$box" ] && break
  sleep 0.05
done
[ -n "$box" ] || e2e_fail "no warning box at start-up"
geometry() { xwininfo -id "$box" | awk -v key="$1" '$0 ~ key {print $NF}'; }
x=$(($(geometry 'Absolute upper-left X:') + $(geometry 'Width:') / 2 - ORIGIN_X))
y=$(($(geometry 'Absolute upper-left Y:') + $(geometry 'Height:') / 2 - ORIGIN_Y))
echo "warning box centred at $x,$y in a client area of ${CLIENT_W}x$CLIENT_H"
# Qt sets a box a little above the middle; before it was maximised, the window's middle was at 317,240.
[ $((x - CLIENT_W / 2)) -ge -20 ] && [ $((x - CLIENT_W / 2)) -le 20 ] || e2e_fail "box centred at x $x"
[ $((y - CLIENT_H / 2)) -ge -80 ] && [ $((y - CLIENT_H / 2)) -le 20 ] || e2e_fail "box centred at y $y"

e2e_key Return
e2e_lopeta 900 700
e2e_wait_exit 5
[ -f "$E2E_WORK/settinkit.dat.rikki" ] || e2e_fail "the refused autosave was not kept aside"
e2e_done
