# Flying: a double-click starts a flight in the real window and the satellite is seen moving along its
# launch line; a second double-click stops it on the launch point; a flight left alone leaves the window
# and the satellite comes back to the launch point.
source "$(dirname "$0")/../lib.sh"
e2e_setup
e2e_start_lumiva

# The satellite's centre row: it is 9 x 9 at Top 263, and angle 0 keeps it on that row.
row=267

# Prints the mean x of the satellite's yellow on its row in the last screenshot, or nothing when none shows.
satellite_x() {
  convert "$LAST_SHOT" -crop "${CLIENT_W}x1+${ORIGIN_X}+$((ORIGIN_Y + row))" +repage -depth 8 txt:- |
    awk -F'[,:() ]+' 'NR > 1 && $3 > 200 && $4 > 200 && $5 < 60 { sum += $1; n++ }
                      END { if (n) printf "%d\n", sum / n }'
}

expect_at_launch_point() {
  local x
  x=$(satellite_x)
  [ -n "$x" ] || e2e_fail "no satellite on its row ($1)"
  [ "$x" -ge 364 ] && [ "$x" -le 370 ] || e2e_fail "satellite at x $x, not on the launch point 367 ($1)"
}

e2e_move 900 700
e2e_shot idle
expect_at_launch_point "before any flight"

# "Laukaisuvoima...", the second item: 8 pixels a frame, so a flight to the right edge takes 115 frames.
e2e_launch_power 8

e2e_double_click 900 700
sleep 1
e2e_shot flying1
x1=$(satellite_x)
[ -n "$x1" ] || e2e_fail "no satellite on its row during the flight"
[ "$x1" -gt 420 ] || e2e_fail "satellite at x $x1 a second after launch: it did not fly"
sleep 0.5
e2e_shot flying2
x2=$(satellite_x)
[ -n "$x2" ] && [ "$x2" -gt "$x1" ] || e2e_fail "satellite went from x $x1 to '${x2}': not moving right"

echo "flying: satellite at x $x1, then $x2"

# A double-click during the flight stops it: back on the launch point, and it stays there.
# On a loaded machine the stop and its repaint may take a while to reach the screen: waited for, up to 5 s.
e2e_double_click 900 700
for _ in $(seq 25); do
  e2e_shot stopped
  x=$(satellite_x)
  [ -n "$x" ] && [ "$x" -ge 364 ] && [ "$x" -le 370 ] && break
  sleep 0.2
done
expect_at_launch_point "after stopping the flight"
sleep 0.5
e2e_shot still
expect_at_launch_point "half a second after stopping"

# Left alone, the flight reaches the right edge in 4.6 s and the satellite returns to the launch point.
e2e_double_click 900 700
sleep 1
e2e_shot again
x3=$(satellite_x)
[ -n "$x3" ] && [ "$x3" -gt 420 ] || e2e_fail "the second flight did not fly (x '${x3}')"
for i in $(seq 40); do
  sleep 0.25
  e2e_shot landing
  x=$(satellite_x)
  [ -n "$x" ] && [ "$x" -ge 364 ] && [ "$x" -le 370 ] && break
done
expect_at_launch_point "after the satellite left the window"

e2e_lopeta
e2e_wait_exit 5
e2e_done
