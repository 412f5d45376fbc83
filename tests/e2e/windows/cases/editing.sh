# Planets with the mouse, the keys and the menu: "Uusi planeetta" at the pointer, a move and a resize by
# dragging, a move and a resize by keys, and "Poista kaikki planeetat" answered in its message box.
source "$(dirname "$0")/../lib.sh"
win_setup

e2e_start_lumiva
win_menu "$WIN_UUSI" 800 500
sleep 0.3
e2e_shot made
e2e_expect_not_black 827 527 "the new planet"
# Taken by the inside and moved 200 right, 100 down.
e2e_move 820 520
e2e_move 827 527
e2e_drag 827 527 1027 627
e2e_shot moved
e2e_expect_pixel 827 527 000000
e2e_expect_not_black 1054 654 "the moved planet"
# Taken by the bottom-right corner and made 45 pixels larger each way.
e2e_move 1050 650
e2e_move 1054 654
e2e_drag 1054 654 1099 699
e2e_shot resized
e2e_expect_not_black 1094 650 "the resized planet"
sleep 1.5
[ "$(win_field 24)" -eq 1000 ] && [ "$(win_field 28)" -eq 600 ] && [ "$(win_field 32)" -eq 100 ] ||
  e2e_fail "the planet is kept at $(win_field 24),$(win_field 28) size $(win_field 32)"

# The keyboard alone: Tab twice chooses planet 1, three Rights move it, the keypad's plus grows it by one a
# side; Ctrl+Z takes the plus back, and the Rights stay.
e2e_move 1250 980
e2e_key Tab Tab Right Right Right KP_Add
sleep 1.5
[ "$(win_field 24)" -eq 1002 ] && [ "$(win_field 28)" -eq 599 ] && [ "$(win_field 32)" -eq 102 ] ||
  e2e_fail "by keys the planet is kept at $(win_field 24),$(win_field 28) size $(win_field 32)"
e2e_key ctrl+z
sleep 1.5
[ "$(win_field 24)" -eq 1003 ] && [ "$(win_field 28)" -eq 600 ] && [ "$(win_field 32)" -eq 100 ] ||
  e2e_fail "after Ctrl+Z the planet is kept at $(win_field 24),$(win_field 28) size $(win_field 32)"

# The question's default is No; "y" answers Yes.
win_menu "$WIN_TEEKOO"
e2e_wait_windows 2
e2e_key y
e2e_wait_windows 1
e2e_shot cleared
e2e_expect_pixel 1054 654 000000
win_menu "$WIN_LOPETA"
e2e_wait_exit 10
[ "$(win_size)" -eq 33 ] || e2e_fail "the planets were not all deleted: $(win_size) bytes"
e2e_done
