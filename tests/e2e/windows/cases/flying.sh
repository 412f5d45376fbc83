# Editing while flying: the satellite is drawn in one place only, its old places black again frame after
# frame, while a planet is made from the popup and dragged elsewhere; the planet's old place is black too,
# and the flight goes on after the popup's pause.
source "$(dirname "$0")/../lib.sh"
win_setup

# Prints "COUNT LEFT RIGHT" of the satellite's yellow right of the Earth in the last screenshot.
yellow_right_of_earth() {
  convert "$LAST_SHOT" -crop "$((CLIENT_W - 390))x${CLIENT_H}+$((ORIGIN_X + 390))+$ORIGIN_Y" +repage -depth 8 txt:- |
    awk -F'[,:() ]+' 'NR > 1 && $3 > 200 && $4 > 200 && $5 < 60 {
                        n++; if (!n0++ || $1 < l) l = $1; if ($1 > r) r = $1 }
                      END { printf "%d %d %d\n", n, l + 390, r + 390 }'
}

# Fails unless the last screenshot shows one satellite and no trail; prints its left edge. The satellite is
# 9 x 9 at a place between pixels, so it covers up to 11 on a side; a place left over from the frame before
# would make it 16 wide.
one_satellite() {
  local n l r
  read -r n l r < <(yellow_right_of_earth)
  [ "$n" -gt 0 ] || e2e_fail "no satellite in flight ($1)"
  [ "$n" -le 121 ] && [ $((r - l)) -lt 11 ] || e2e_fail "$n yellow pixels from x $l to $r: a trail ($1)"
  echo "$l"
}

e2e_start_lumiva
# 5 pixels a frame to the right: about 7 s to the edge.
win_menu "$WIN_VOIMA"
e2e_wait_windows 2
e2e_key ctrl+a
xdotool type --delay 40 5
e2e_key Return
e2e_wait_windows 1
e2e_move 900 700
sleep 0.5
e2e_double_click 900 700
sleep 1
e2e_shot flying
x1=$(one_satellite "flying")

win_menu "$WIN_UUSI" 300 800
sleep 0.3
e2e_move 320 820
e2e_move 327 827
e2e_drag 327 827 227 727
sleep 0.3
e2e_shot dragged
e2e_expect_not_black 227 727 "the planet dragged while flying"
e2e_expect_pixel 340 840 000000
x2=$(one_satellite "after the drag")
[ "$x2" -gt "$x1" ] || e2e_fail "the satellite went from x $x1 to $x2: the flight did not go on"
echo "flying: satellite at x $x1, then $x2"

e2e_double_click 900 700
win_menu "$WIN_LOPETA"
e2e_wait_exit 10
e2e_done
