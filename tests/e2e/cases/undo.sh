# Ctrl+Z takes back "Uusi planeetta", a drag and "Poista kaikki planeetat", and Ctrl+Y or Ctrl+Shift+Z
# brings each back; what "Lopeta" then writes is the world as the last undo left it.
source "$(dirname "$0")/../lib.sh"
e2e_setup
e2e_start_lumiva

# A shot with the pointer out of the way, so that the marker outlines nothing.
shot() { e2e_move 1200 950; e2e_shot "$1"; }

# "Uusi planeetta", the fifth item: a 55 x 55 planet at the right-clicked point.
e2e_popup 800 500
e2e_menu_choose 5
shot created
colour=$(e2e_pixel 827 527)
[ "$colour" != 000000 ] || e2e_fail "no new planet"
e2e_key ctrl+z
shot undone
e2e_expect_pixel 827 527 000000
e2e_key ctrl+y
shot redone
e2e_expect_pixel 827 527 "$colour"

# A drag by (+200, +100), taken back and brought back with Ctrl+Shift+Z.
e2e_drag 827 527 1027 627 10
shot dragged
e2e_expect_pixel 827 527 000000
e2e_expect_pixel 1027 627 "$colour"
e2e_key ctrl+z
shot drag-undone
e2e_expect_pixel 827 527 "$colour"
e2e_expect_pixel 1027 627 000000
e2e_key ctrl+shift+z
shot drag-redone
e2e_expect_pixel 1027 627 "$colour"

# "Poista kaikki planeetat", the sixth enabled item over empty space, answered Yes (No is the default).
e2e_popup 900 700
e2e_menu_choose 6
e2e_wait_windows 2
e2e_key shift+Tab space
e2e_wait_windows 1
shot removed
e2e_expect_pixel 1027 627 000000
e2e_key ctrl+z
shot removal-undone
e2e_expect_pixel 1027 627 "$colour"
# The Earth's planet was never removed: it sits where it was designed.
e2e_expect_not_black 339 267 "the Earth"

# Two more undos take back the drag and the new planet; "Lopeta" keeps planet 0 alone: 33 bytes.
e2e_key ctrl+z
e2e_key ctrl+z
shot all-undone
e2e_expect_pixel 827 527 000000
e2e_expect_pixel 1027 627 000000
e2e_lopeta
e2e_wait_exit 5
[ "$(stat -c %s "$E2E_WORK/settinkit.dat")" -eq 33 ] || e2e_fail "the autosave holds more than planet 0"
e2e_done
