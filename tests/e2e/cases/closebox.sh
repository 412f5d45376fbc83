# Closing the window from the window manager ends the program at once, also from inside a running flight;
# so does "Lopeta" chosen from a popup opened during a flight. Each time the world is saved first.
source "$(dirname "$0")/../lib.sh"
e2e_setup

# Closes the window with the window manager's key. Under load the window manager may not have given the
# window focus yet; a lost key press is tried again.
close_box() {
  local attempt i
  for attempt in 1 2 3; do
    xdotool windowactivate --sync "$WIN" key --clearmodifiers alt+F4 2>/dev/null || true
    for i in $(seq 40); do kill -0 "$LUMIVA_PID" 2>/dev/null || return 0; sleep 0.05; done
  done
}

# The program ended by itself, cleanly, and left the world of planet 0 alone in settinkit.dat (33 bytes;
# start-up created it empty).
expect_ended_and_saved() {
  e2e_wait_exit 5
  [ "$LUMIVA_STATUS" -eq 0 ] || e2e_fail "lumiva ended with status $LUMIVA_STATUS ($1)"
  [ "$(stat -c %s "$E2E_WORK/settinkit.dat")" -eq 33 ] || e2e_fail "the world was not saved ($1)"
  rm "$E2E_WORK/settinkit.dat"
}

# A flight with launch power 0 and the Earth's pull off never ends by itself: the satellite stays put.
start_flight() {
  e2e_double_click 900 700
  sleep 0.3
}

e2e_start_lumiva
close_box
expect_ended_and_saved "close box while idle"

e2e_start_lumiva
start_flight
close_box
expect_ended_and_saved "close box during a flight"

e2e_start_lumiva
e2e_popup 900 700
e2e_shot idle-menu
e2e_expect_not_black 960 720 "the popup menu"
idle_menu=$(e2e_region_sum 900 700 40 40)
e2e_key Escape
start_flight
e2e_popup 900 700
e2e_shot flight-menu
e2e_expect_not_black 960 720 "the popup menu during the flight"
[ "$(e2e_region_sum 900 700 40 40)" != "$idle_menu" ] || e2e_fail "Käynnissä is not checked: no flight runs"
e2e_key Up Return
expect_ended_and_saved "Lopeta from the popup during a flight"
e2e_done
