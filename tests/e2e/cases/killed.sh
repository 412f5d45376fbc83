# Every finished change reaches settinkit.dat within a second, so a program killed with SIGKILL, which
# runs no code of ours, loses nothing: neither a planet made with "Uusi planeetta" nor a drag that ended.
source "$(dirname "$0")/../lib.sh"
e2e_setup

# Prints the 32-bit little-endian integer at byte OFFSET of settinkit.dat.
field() { od -A n -t d4 -j "$1" -N 4 "$E2E_WORK/settinkit.dat" | tr -d ' '; }

kill_and_wait() {
  kill -KILL "$LUMIVA_PID"
  e2e_wait_exit 5
  [ "$LUMIVA_STATUS" -eq $((128 + 9)) ] || e2e_fail "lumiva did not end by SIGKILL: status $LUMIVA_STATUS"
}

e2e_start_lumiva
[ "$(stat -c %s "$E2E_WORK/settinkit.dat")" -eq 0 ] || e2e_fail "the first run's settinkit.dat is not empty"
# "Uusi planeetta", the fifth item: a 55 x 55 planet whose top-left corner is the right-clicked point.
e2e_popup 800 500
e2e_menu_choose 5
sleep 1.5
kill_and_wait
[ "$(stat -c %s "$E2E_WORK/settinkit.dat")" -eq 53 ] || e2e_fail "settinkit.dat does not hold the new planet"
# Planet 1's Left and Top follow planet 0's record, after the count.
[ "$(field 24)" -eq 800 ] && [ "$(field 28)" -eq 500 ] || e2e_fail "the new planet is at $(field 24),$(field 28)"

e2e_start_lumiva
e2e_shot restored
e2e_expect_not_black 827 527 "the planet kept before the kill"
e2e_move 827 527
e2e_drag 827 527 1027 627
sleep 1.5
kill_and_wait
[ "$(field 24)" -eq 1000 ] && [ "$(field 28)" -eq 600 ] || e2e_fail "the dragged planet is at $(field 24),$(field 28)"
ls -A "$E2E_WORK" | grep -qv '^settinkit.dat$' && e2e_fail "a temporary file was left: $(ls -A "$E2E_WORK")"
e2e_done
