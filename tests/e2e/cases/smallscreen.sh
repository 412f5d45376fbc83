# The smallest screen the AppStream file accepts, 1024 x 600: the window fills it, and the popup, the load
# dialog and the help window each open whole on it.
source "$(dirname "$0")/../lib.sh"
E2E_SCREEN=1024x600
e2e_setup
e2e_start_lumiva

# Fails unless every window Lumiva shows lies on the screen, WHAT naming what is open.
expect_on_screen() {
  local window X Y WIDTH HEIGHT
  for window in $(xdotool search --onlyvisible --pid "$LUMIVA_PID"); do
    # xwininfo's place of the client area, which xdotool gives offset by the title bar once more.
    read -r X Y WIDTH HEIGHT < <(xwininfo -id "$window" | awk -F: '
      /Absolute upper-left X/ { x = $2 } /Absolute upper-left Y/ { y = $2 }
      /^ *Width/ { w = $2 } /^ *Height/ { h = $2 } END { print x, y, w, h }')
    [ "$X" -ge 0 ] && [ "$Y" -ge 0 ] && [ $((X + WIDTH)) -le 1024 ] && [ $((Y + HEIGHT)) -le 600 ] ||
      e2e_fail "$1: \"$(xdotool getwindowname "$window")\" is ${WIDTH}x$HEIGHT at $X,$Y, off the 1024 x 600 screen"
  done
}

[ "$CLIENT_W" -eq 1024 ] || e2e_fail "the window is $CLIENT_W wide, not the screen's 1024"
expect_on_screen "the window"
e2e_popup 100 100
e2e_wait_windows 2
expect_on_screen "the popup"
e2e_key Escape
e2e_wait_windows 1
e2e_popup 100 100
e2e_menu_choose 8  # "Lataa kenttä..."
e2e_wait_windows 2
expect_on_screen "the load dialog"
e2e_key Escape
e2e_wait_windows 1
e2e_key F1
e2e_wait_windows 2
expect_on_screen "the help window"
e2e_key F1
e2e_wait_windows 1
e2e_lopeta 500 300
e2e_wait_exit 5
e2e_done
