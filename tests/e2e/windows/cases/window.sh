# The first start: the designed scene maximised, the first start's line, the popup, "Maa vaikuttaa", and
# "Lopeta" keeping the world. F1's help window has a case of its own.
source "$(dirname "$0")/../lib.sh"
win_setup

e2e_start_lumiva
[ -f "$E2E_WORK/settinkit.dat" ] && [ "$(win_size)" -eq 0 ] || e2e_fail "the first start left no empty settinkit.dat"
e2e_shot designed
# The Earth on planet 0's box (312, 240, 55, 55), the satellite on the right end of its rim.
e2e_expect_not_black 339 267 "the Earth"
e2e_expect_pixel 367 267 ffff00
e2e_expect_pixel 200 200 000000
# The first start's line, near the bottom in the middle.
convert "$LAST_SHOT" -crop "$((CLIENT_W - 200))x40+$((ORIGIN_X + 100))+$((ORIGIN_Y + CLIENT_H - 56))" +repage \
  -format '%[max]' info: | grep -qv '^0$' || e2e_fail "no first-start line near the bottom"

# The popup, closed with Esc, changes nothing; the menu key and Shift+F10 open it too, at the pointer.
win_popup
e2e_key Escape
e2e_wait_windows 1
for keys in Menu shift+F10; do
  e2e_move 700 600
  e2e_key "$keys"
  e2e_wait_windows 2
  e2e_key Escape
  e2e_wait_windows 1
done
# "Maa vaikuttaa" turns on; "Lopeta" ends with status 0.
win_menu "$WIN_MAA"
win_menu "$WIN_LOPETA"
e2e_wait_exit 10
[ "$LUMIVA_STATUS" -eq 0 ] || e2e_fail "Lopeta ended with status $LUMIVA_STATUS"
[ "$(win_size)" -eq 33 ] || e2e_fail "settinkit.dat holds $(win_size) bytes, not the designed world's 33"
[ "$(od -A n -t u1 -j 32 -N 1 "$E2E_WORK/settinkit.dat" | tr -d ' ')" -ne 0 ] || e2e_fail "\"Maa vaikuttaa\" was not kept"
e2e_done
