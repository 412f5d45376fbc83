# The keyboard alone: Tab chooses a planet, the arrows move it and the keypad's plus grows it, each run of
# one key is one step for Ctrl+Z, Delete deletes it; the keys act from the help window too, which stays in
# front of the maximised window after a click on the game, so that the next F1 closes it at once.
source "$(dirname "$0")/../lib.sh"
e2e_setup

# Planet 0 as designed and planet 1, red, at (800, 500, 60, 40).
e2e_write_world "$E2E_WORK/settinkit.dat" "312 240 55 55 0x800000" "800 500 60 40 0x0000FF"

# Prints planet N's box as the autosave has it, "L T W H", or "none"; the autosave follows each change
# within a second.
planet_box() {
  sleep 1.3
  python3 - "$E2E_WORK/settinkit.dat" "$1" <<'PY'
import struct, sys
data = open(sys.argv[1], "rb").read()
n = int(sys.argv[2])
upper = struct.unpack_from("<i", data)[0]
print("none" if n > upper else "%d %d %d %d" % struct.unpack_from("<iiii", data, 4 + 20 * n))
PY
}
expect_box() {
  local got
  got=$(planet_box "$1")
  [ "$got" = "$2" ] || e2e_fail "planet $1 is at '$got', expected '$2' ($3)"
}

e2e_start_lumiva
# The pointer rests outside the planets and never moves again: only keys act.
e2e_move 1200 950

e2e_key Tab Tab
e2e_shot chosen
e2e_expect_pixel 800 520 00c000 40
e2e_key shift+Right shift+Right Right
e2e_key Down
e2e_key KP_Add KP_Add
expect_box 1 "819 499 64 44" "moved by 21 and 1, grown by 2 a side"
e2e_key ctrl+z
expect_box 1 "821 501 60 40" "the pluses taken back as one step"
e2e_key ctrl+z
expect_box 1 "821 500 60 40" "the Down taken back"
e2e_key ctrl+z
expect_box 1 "800 500 60 40" "the run of Rights taken back as one step"
e2e_key ctrl+y
expect_box 1 "821 500 60 40" "the run brought back"

e2e_key Delete
expect_box 1 none "Delete"
e2e_key ctrl+z
expect_box 1 "821 500 60 40" "the deletion taken back"
e2e_key Escape
e2e_shot none-chosen
e2e_expect_pixel 821 520 ff0000 40

# The help: the keys act from it, and a click on the game leaves it in front.
help_windows() { xdotool search --all --onlyvisible --pid "$LUMIVA_PID" --name 'ohje' 2>/dev/null | wc -l; }
wait_help() {
  local i
  for i in $(seq 100); do [ "$(help_windows)" -eq "$1" ] && return 0; sleep 0.05; done
  e2e_fail "Lumiva shows $(help_windows) help windows, not $1 ($2)"
}
e2e_key F1
wait_help 1 "after F1"
sleep 0.3
help=$(xdotool search --all --onlyvisible --pid "$LUMIVA_PID" --name 'ohje' | head -1)
[ "$(xdotool getactivewindow)" = "$help" ] || e2e_fail "the help does not have the focus"
e2e_key Tab Tab Up Up
expect_box 1 "821 498 60 40" "Tab and Up from the help window"
e2e_key ctrl+z
expect_box 1 "821 500 60 40" "Ctrl+Z from the help window"

# The help window's place on the screen, away from the planets, and a point inside it.
eval "$(xdotool getwindowgeometry --shell "$help")"
inside_x=$((X + WIDTH / 2 - ORIGIN_X)) inside_y=$((Y + HEIGHT / 2 - ORIGIN_Y))
e2e_click 1100 150
sleep 0.3
stacking=$(xprop -root _NET_CLIENT_LIST_STACKING | tr -d ',' | awk '{for (i = 5; i <= NF; i++) print $i}')
main_at=$(echo "$stacking" | grep -n -i "$(printf '0x%x' "$WIN")" | cut -d: -f1)
help_at=$(echo "$stacking" | grep -n -i "$(printf '0x%x' "$help")" | cut -d: -f1)
[ -n "$main_at" ] && [ -n "$help_at" ] && [ "$help_at" -gt "$main_at" ] ||
  e2e_fail "after a click on the game the help is not over it (stacking $main_at, $help_at)"
e2e_shot after-click
[ "$(e2e_pixel "$inside_x" "$inside_y")" != 000000 ] || e2e_fail "the help does not show after a click on the game"
e2e_key F1
wait_help 0 "the first F1 after the click closes the help in front"
e2e_key F1
wait_help 1 "F1 opens it again"
e2e_key Escape
wait_help 0 "Escape in the help closes it"

e2e_lopeta
e2e_wait_exit 5
e2e_done
