# Editing with the mouse: hovering outlines a planet in green, "Uusi planeetta" from the popup puts a planet
# at the right-clicked point, and a drag moves it.
source "$(dirname "$0")/../lib.sh"
e2e_setup
e2e_start_lumiva

marker=00C000

# Planet 0 lies on (312, 240, 55, 55); the marker's 2-pixel outline lies just inside that box.
e2e_move 900 700
e2e_shot idle
e2e_expect_pixel 5 5 000000
top_before=$(e2e_pixel 339 240)
[ "$top_before" != "$marker" ] || e2e_fail "the marker shows before any hover"
e2e_move 339 280
e2e_shot hovered
e2e_expect_pixel 339 240 "$marker" 8
e2e_expect_pixel 339 294 "$marker" 8
e2e_expect_pixel 312 267 "$marker" 8
e2e_move 900 700
e2e_shot left
[ "$(e2e_pixel 339 240)" = "$top_before" ] || e2e_fail "the marker stayed after the pointer left the planet"

# "Uusi planeetta", the fifth item: a 55 x 55 planet whose top-left corner is the right-clicked point.
e2e_popup 800 500
e2e_menu_choose 5
e2e_move 1200 900
e2e_shot created
colour=$(e2e_pixel 827 527)
[ "$colour" != 000000 ] || e2e_fail "no planet at the right-clicked point"
for point in "803 527" "852 527" "827 503" "827 552"; do
  # shellcheck disable=SC2086
  e2e_expect_pixel $point "$colour"
done
for point in "796 527" "859 527" "827 496" "827 559"; do
  # shellcheck disable=SC2086
  e2e_expect_pixel $point 000000
done

# An inside drag by (+200, +100) moves the planet and keeps its size.
e2e_drag 827 527 1027 627 10
e2e_move 1200 900
e2e_shot dragged
e2e_expect_pixel 827 527 000000
e2e_expect_pixel 1027 627 "$colour"
e2e_expect_pixel 1003 627 "$colour"
e2e_expect_pixel 996 627 000000
e2e_expect_pixel 1027 659 000000

e2e_lopeta
e2e_wait_exit 5
e2e_done
