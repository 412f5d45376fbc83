# "Vaihda väri" through the real ChooseColorW: it opens on the planet's colour with its custom colours open
# and black, a colour typed into it recolours the planet, and a custom colour made in one dialog is not
# offered in the next.
source "$(dirname "$0")/../lib.sh"
win_setup

# Opens "Planeetta" -> "Vaihda väri" over the planet at 827 527.
recolour() {
  e2e_move 820 520
  e2e_move 827 527
  win_popup 827 527
  e2e_key $(printf 'Down %.0s' $(seq "$WIN_PLANEETTA")) Right Down Return
  e2e_wait_windows 2
  DIALOG=$(xdotool search --onlyvisible --name '^(Color|Väri)$' | head -1)
  [ -n "$DIALOG" ] || e2e_fail "no colour dialog"
  eval "$(xdotool getwindowgeometry --shell "$DIALOG")"
}

# The red of the first custom colour in the last screenshot. The swatch lies this far into the dialog as
# xdotool places it under openbox.
first_custom_red() {
  local red
  red=$(convert "$LAST_SHOT" -crop "12x8+$((X + 10))+$((Y + 173))" +repage -format '%[fx:maxima.r*255]' info:)
  echo "${red%.*}"
}

e2e_start_lumiva
win_menu "$WIN_UUSI" 800 500
recolour
# The focus is in the red field, its text selected; green and blue follow it.
xdotool type 200; e2e_key Tab; xdotool type 10; e2e_key Tab; xdotool type 30
# Kept among the custom colours of this dialog, then chosen.
e2e_key alt+a
e2e_shot first-dialog
[ "$(first_custom_red)" -gt 150 ] || e2e_fail "the colour added to the custom colours is not in the first of them"
e2e_key Return
e2e_wait_windows 1
e2e_shot recoloured
e2e_expect_pixel 827 527 c80a1e
sleep 1.5
[ "$(od -A n -t x4 -j 40 -N 4 "$E2E_WORK/settinkit.dat" | tr -d ' ')" = 001e0ac8 ] || e2e_fail "the new colour was not kept"

recolour
e2e_shot second-dialog
# The first custom colour of the second dialog is black again.
[ "$(first_custom_red)" -lt 40 ] || e2e_fail "the second dialog offers the first one's custom colour"
e2e_key Escape
e2e_wait_windows 1
e2e_done
