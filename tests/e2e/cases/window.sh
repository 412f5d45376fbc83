# The window opens maximised on the designed scene, its popup menu works, and "Lopeta" ends the program.
source "$(dirname "$0")/../lib.sh"
e2e_setup
e2e_start_lumiva

screen_w=$(xdpyinfo | awk '/dimensions:/ {split($2, d, "x"); print d[1]}')
[ "$CLIENT_W" -eq "$screen_w" ] || e2e_fail "client is $CLIENT_W wide on a $screen_w screen: not maximised"
[ "$CLIENT_H" -gt 950 ] || e2e_fail "client is only $CLIENT_H high: not maximised"

e2e_shot start
e2e_expect_pixel 5 5 000000
e2e_expect_pixel 900 700 000000
e2e_expect_pixel 311 267 000000
# The Earth picture covers planet 0's box (312, 240, 55, 55): blue globe with green land.
e2e_expect_not_black 339 250 "the Earth picture"
earth=$(e2e_pixel 320 267)
[ $((16#${earth:4:2})) -gt $((16#${earth:0:2})) ] || e2e_fail "the Earth's ocean is not blue: $earth"
# The satellite, 9 x 9 at 362.5, 263: its centre is yellow.
e2e_expect_pixel 367 267 FFFF00 8

# The popup opens at the pointer; walking it with the keyboard and leaving it changes nothing.
e2e_popup 600 500
e2e_shot popup
e2e_expect_not_black 640 520 "the popup menu"
menu_before=$(e2e_region_sum 600 500 40 120)
e2e_key Down Down Down Down Down Down Down Down Down Escape
e2e_shot closed
e2e_expect_pixel 640 520 000000

# "Maa vaikuttaa", the fourth item, toggles its check mark.
e2e_popup 600 500
e2e_menu_choose 4
e2e_popup 600 500
e2e_shot toggled
[ "$(e2e_region_sum 600 500 40 120)" != "$menu_before" ] || e2e_fail "the check mark of Maa vaikuttaa did not change"
e2e_key Escape

e2e_lopeta
e2e_wait_exit 5
e2e_done
