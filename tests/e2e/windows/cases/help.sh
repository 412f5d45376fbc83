# F1's help window and the keys: the game's keys act from it as from the main window, F1 and Escape in it
# close it (Escape choosing nothing else), and a click on the game leaves it in front, so that the next F1
# in the main window closes it at once.
source "$(dirname "$0")/../lib.sh"
win_setup

help_window() { xdotool search --onlyvisible --name '^Lumivan ohje$' 2>/dev/null | head -1; }
# Waits up to 5 s until the help window shows (1) or has gone (0).
wait_help() {
  local i shown
  for i in $(seq 100); do
    shown=0
    [ -z "$(help_window)" ] || shown=1
    [ "$shown" -eq "$1" ] && return 0
    sleep 0.05
  done
  e2e_fail "the help window is $([ "$1" -eq 1 ] && echo "not there" || echo "still there") $2"
}
# The planet's box as the autosave keeps it, a second after the last key.
expect_box() {
  sleep 1.5
  local got="$(win_field 24) $(win_field 28) $(win_field 32) $(win_field 36)"
  [ "$got" = "$1" ] || e2e_fail "planet 1 is kept at $got, not $1, $2"
}

e2e_start_lumiva
win_menu "$WIN_UUSI" 800 500
sleep 1.5
size=$(win_field 32)
e2e_move 1250 980

e2e_key F1
wait_help 1 "after F1"
help=$(help_window)
# Wine gives the keys to the window that has Windows' focus, the help's text, whatever window X has focused.
# Tab twice chooses planet 1; two Rights move it, the keypad's plus grows it by one a side; Ctrl+Z takes the
# plus back, the Rights stay.
e2e_key Tab Tab Right Right KP_Add
expect_box "801 499 $((size + 2)) $((size + 2))" "after the keys in the help"
e2e_key ctrl+z
expect_box "802 500 $size $size" "after Ctrl+Z in the help"
[ "$(help_window)" = "$help" ] || e2e_fail "the game's keys took the help away"

# A click on the game: the help stays over it, and F1 there closes it; F1 opens it again, and F1 in it
# closes it.
e2e_click 1100 150
sleep 0.3
e2e_shot after-click
eval "$(xdotool getwindowgeometry --shell "$help")"
[ "$(e2e_pixel $((X + WIDTH / 2 - ORIGIN_X)) $((Y + HEIGHT / 2 - ORIGIN_Y)))" != 000000 ] ||
  e2e_fail "the help does not show after a click on the game"
e2e_key F1
wait_help 0 "after F1 in the main window"
e2e_key F1
wait_help 1 "after F1 again"
e2e_key F1
wait_help 0 "after F1 in the help"

# Escape in the help closes it, and the planet stays chosen: a Right moves it. The click took the choice
# away, as a move of the mouse does.
e2e_key Tab Tab F1
wait_help 1 "after another F1"
e2e_key Escape
wait_help 0 "after Escape in the help"
e2e_key Right
expect_box "803 500 $size $size" "after Escape in the help and a Right in the window"

win_menu "$WIN_LOPETA"
e2e_wait_exit 10
e2e_done
