# A first start shows one line of help near the bottom of the window until the first key press; F1 opens a
# help window of its own, a flight goes on beside it, and F1 or its close box closes it.
source "$(dirname "$0")/../lib.sh"
e2e_setup
e2e_start_lumiva

# Prints how many pixels of the client's bottom band X Y W H are not black in the last screenshot.
lit_pixels() {
  convert "$LAST_SHOT" -crop "$3x$4+$((ORIGIN_X + $1))+$((ORIGIN_Y + $2))" +repage -threshold 10% \
    -format "%[fx:int(mean * w * h + 0.5)]" info:
}

band_top=$((CLIENT_H - 60))
e2e_shot first
[ "$(lit_pixels 0 "$band_top" "$CLIENT_W" 60)" -gt 100 ] || e2e_fail "no hint line at the bottom of a first start"

help_windows() { xdotool search --all --onlyvisible --pid "$LUMIVA_PID" --name 'ohje' 2>/dev/null | wc -l; }
wait_help() {
  local i
  for i in $(seq 100); do [ "$(help_windows)" -eq "$1" ] && return 0; sleep 0.05; done
  e2e_fail "Lumiva shows $(help_windows) help windows, not $1 ($2)"
}

e2e_move 900 700
e2e_key F1
wait_help 1 "after F1"
sleep 0.3
help=$(xdotool search --all --onlyvisible --pid "$LUMIVA_PID" --name 'ohje' | head -1)
# Moved off the satellite's row, so that the flight shows beside it.
xdotool windowmove "$help" 0 600
sleep 0.3
e2e_shot help
[ "$(lit_pixels 700 "$band_top" $((CLIENT_W - 700)) 60)" -eq 0 ] || e2e_fail "the hint line stayed after a key press"

# A flight beside the open help: launch power 8 from the menu, then a double-click on the main window.
e2e_launch_power 8
wait_help 1 "after setting the launch power"
e2e_double_click 1000 150
sleep 0.6
e2e_shot flying1
x1=$(convert "$LAST_SHOT" -crop "${CLIENT_W}x1+${ORIGIN_X}+$((ORIGIN_Y + 267))" +repage -depth 8 txt:- |
  awk -F'[,:() ]+' 'NR > 1 && $3 > 200 && $4 > 200 && $5 < 60 { sum += $1; n++ } END { if (n) printf "%d\n", sum / n }')
[ -n "$x1" ] && [ "$x1" -gt 380 ] || e2e_fail "no flight beside the help window (satellite at '${x1}')"

# F1 in the main window closes the help; F1 opens it again, and its close box closes it.
e2e_key F1
wait_help 0 "after the second F1"
e2e_key F1
wait_help 1 "after the third F1"
help=$(xdotool search --all --onlyvisible --pid "$LUMIVA_PID" --name 'ohje' | head -1)
for attempt in 1 2 3; do
  xdotool windowactivate --sync "$help" key --clearmodifiers alt+F4 2>/dev/null || true
  sleep 0.3
  [ "$(help_windows)" -eq 0 ] && break
done
wait_help 0 "after its close box"
kill -0 "$LUMIVA_PID" 2>/dev/null || e2e_fail "closing the help ended Lumiva"

e2e_lopeta
e2e_wait_exit 5
e2e_done
