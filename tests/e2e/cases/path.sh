# The flight's path: J turns it on, a flight draws a dim line behind the satellite, the line stays after the
# satellite has left the window and gone back to the launch point, and J turns it off again.
source "$(dirname "$0")/../lib.sh"
e2e_setup
e2e_start_lumiva

# The satellite's centre row: it is 9 x 9 at Top 263, so its centres lie on 267.5 and the line on row 267.
row=267

# Fails unless client pixel X, row is the line's colour: dim yellow, clearly darker than the satellite's.
expect_line_at() {
  local p r g b
  p=$(e2e_pixel "$1" "$row")
  r=$((16#${p:0:2})) g=$((16#${p:2:2})) b=$((16#${p:4:2}))
  [ "$r" -ge 80 ] && [ "$r" -le 200 ] && [ "$g" -ge 80 ] && [ "$g" -le 200 ] && [ $((b * 2)) -lt "$r" ] ||
    e2e_fail "no path at $1,$row ($2): $p"
}

e2e_launch_power 8
e2e_move 900 700
e2e_key j
e2e_double_click 900 700
sleep 1
e2e_shot flying
expect_line_at 400 "behind the flying satellite"
e2e_expect_pixel 400 $((row - 3)) 000000

# The flight reaches the right edge in 4.6 s; the satellite then sits on the launch point again.
for i in $(seq 40); do
  sleep 0.25
  e2e_shot landed
  [ "$(e2e_pixel 367 "$row")" = ffff00 ] && [ "$(e2e_pixel 1270 "$row")" != 000000 ] && break
done
sleep 0.5
e2e_shot left
e2e_expect_pixel 367 "$row" FFFF00 8
for x in 400 700 1000 1270; do expect_line_at "$x" "after the satellite left the window"; done

# J again: the line goes, and the window is black along it.
e2e_key j
e2e_shot off
for x in 400 700 1000 1270; do e2e_expect_pixel "$x" "$row" 000000; done

e2e_lopeta
e2e_wait_exit 5
e2e_done
