# A close while the autosave's write hangs in its flush (a network mount gone, a USB stick pulled): the
# close waits two seconds for it at most. A second SIGTERM, during that wait or after it, while the close's
# own write waits on the same disk, ends the program at once by that signal. With "Lopeta", the program
# ends as soon as the disk lets the writes go, with the world in settinkit.dat.
source "$(dirname "$0")/../lib.sh"
e2e_setup
hold="$E2E_TMP/hold" held="$E2E_TMP/held"

# Starts Lumiva on a disk that holds every write from its first change on.
start_with_a_held_write() {
  rm -f "$held"
  LD_PRELOAD="$LUMIVA_E2E_HOLD_FSYNC_LIB" LUMIVA_E2E_HOLD_FSYNC="$hold" LUMIVA_E2E_FSYNC_HELD="$held" e2e_start_lumiva
  touch "$hold"
  e2e_popup 600 400
  e2e_menu_choose 5  # "Uusi planeetta"
  local i
  for i in $(seq 100); do [ -e "$held" ] && break; sleep 0.05; done
  [ -e "$held" ] || e2e_fail "the write of the change was not held"
}

# Sends a second SIGTERM DELAY seconds after the first and expects the end within two seconds of it.
second_signal_after() {
  start_with_a_held_write
  kill -TERM "$LUMIVA_PID"
  sleep "$1"
  kill -0 "$LUMIVA_PID" 2>/dev/null || e2e_fail "ended by the first signal while its write hung ($1 s)"
  kill -TERM "$LUMIVA_PID"
  local sent=$SECONDS
  e2e_wait_exit 2
  [ "$LUMIVA_STATUS" -eq 143 ] || e2e_fail "status $LUMIVA_STATUS, not the end by SIGTERM ($1 s)"
  [ $((SECONDS - sent)) -le 2 ] || e2e_fail "the second signal took $((SECONDS - sent)) s ($1 s)"
  rm "$hold"
}

second_signal_after 0.5  # during the close's wait
second_signal_after 3    # once the close's own write waits on the disk

start_with_a_held_write
e2e_lopeta
sleep 3
kill -0 "$LUMIVA_PID" 2>/dev/null || e2e_fail "the close ended while its write could not be done"
# The window is still there meanwhile, with the planet made before the close.
e2e_shot closing
e2e_expect_not_black 627 427 "the window during the close"
rm "$hold"
e2e_wait_exit 5
[ "$LUMIVA_STATUS" -eq 0 ] || e2e_fail "Lopeta ended with status $LUMIVA_STATUS"
[ "$(stat -c %s "$E2E_WORK/settinkit.dat")" -eq 53 ] || e2e_fail "the close did not write the world"
ls -A "$E2E_WORK" | grep -q '^\.lumiva-' && e2e_fail "a temporary file was left: $(ls -A "$E2E_WORK")"
e2e_done
