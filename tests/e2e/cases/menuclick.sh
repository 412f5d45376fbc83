# A click that lands on the window 0.05 s after a click chose a popup item is a plain press, not the second
# half of a double-click: Qt pairs the two presses across windows, and the window must not start a flight.
# So also when the popup was opened from the keyboard just after a left click on the window.
source "$(dirname "$0")/../lib.sh"
e2e_setup
e2e_start_lumiva

# Launch power 8, so that a flight would carry the satellite well away from the launch point in a second.
e2e_launch_power 8

# Clicks "Uusi planeetta", the fifth of the open popup's ten rows, with the mouse, and the window at once.
choose_new_planet_and_click_the_window() {
  local popup="" w top height left
  for w in $(xdotool search --onlyvisible --class lumiva); do [ "$w" != "$WIN" ] && popup=$w; done
  [ -n "$popup" ] || e2e_fail "no popup menu"
  top=$(xwininfo -id "$popup" | awk '/Absolute upper-left Y:/ {print $4}')
  height=$(xwininfo -id "$popup" | awk '/Height:/ {print $2}')
  left=$(xwininfo -id "$popup" | awk '/Absolute upper-left X:/ {print $4}')
  xdotool mousemove $((left + 40)) $((top + height * 45 / 100))
  sleep 0.2
  xdotool click 1 sleep 0.05 click 1
  sleep 1
}

# The popup opens at the pointer.
e2e_popup 900 700
choose_new_planet_and_click_the_window
e2e_shot after
# The new planet, 55 x 55 like planet 0, has its corner where the popup was opened.
e2e_expect_not_black 927 727 "the new planet"
# The satellite is still on the launch point: no flight started.
e2e_expect_pixel 367 267 FFFF00 8

# A left click on empty space, then the Menu key, which opens the popup where the pointer is.
e2e_click 500 600
xdotool key Menu
sleep 0.3
choose_new_planet_and_click_the_window
e2e_shot keyboard
e2e_expect_not_black 527 627 "the planet added from the keyboard's popup"
e2e_expect_pixel 367 267 FFFF00 8

e2e_lopeta
e2e_wait_exit 5
e2e_done
