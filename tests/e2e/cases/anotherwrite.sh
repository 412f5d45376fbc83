# Another program's write to settinkit.dat: a copy over it while Lumiva's own write sits in its flush
# stays in place, and Lumiva's world goes to a recovery file, with a message. What changes the file's
# identity but not its world is no other program's write: a touch, the same bytes copied over it in place
# or renamed onto it, a second Lumiva that quits without a change. Each of those is followed by a change,
# which must still reach settinkit.dat.
source "$(dirname "$0")/../lib.sh"
e2e_setup
recovered="$HOME/.local/share/lumiva/recovered"
hold="$E2E_TMP/hold" held="$E2E_TMP/held"
field() { od -A n -t d4 -j "$1" -N 4 "$E2E_WORK/settinkit.dat" | tr -d ' '; }

LD_PRELOAD="$LUMIVA_E2E_HOLD_FSYNC_LIB" LUMIVA_E2E_HOLD_FSYNC="$hold" LUMIVA_E2E_FSYNC_HELD="$held" e2e_start_lumiva
[ "$(stat -c %s "$E2E_WORK/settinkit.dat")" -eq 0 ] || e2e_fail "the first run's settinkit.dat is not empty"

# A new planet at X Y, "Uusi planeetta" (the fifth item), written within a second.
new_planet() {
  e2e_popup "$1" "$2"
  e2e_menu_choose 5
  sleep 1.5
}
expect_planets_written() {
  [ "$(stat -c %s "$E2E_WORK/settinkit.dat")" -eq $((33 + 20 * $1)) ] || e2e_fail "$2: settinkit.dat does not hold $1 planets more"
  [ ! -e "$recovered" ] || e2e_fail "$2: a recovery file was written: $(ls "$recovered")"
  [ "$(xdotool search --onlyvisible --pid "$LUMIVA_PID" 2>/dev/null | wc -l)" -eq 1 ] || e2e_fail "$2: a warning is open"
}

new_planet 300 300
expect_planets_written 1 "the first change"
touch "$E2E_WORK/settinkit.dat"
new_planet 400 300
expect_planets_written 2 "after a touch"
cp "$E2E_WORK/settinkit.dat" "$E2E_TMP/same.dat"
cp "$E2E_TMP/same.dat" "$E2E_WORK/settinkit.dat"
new_planet 500 300
expect_planets_written 3 "after the same bytes copied in place"
cp "$E2E_WORK/settinkit.dat" "$E2E_WORK/same.dat"
mv "$E2E_WORK/same.dat" "$E2E_WORK/settinkit.dat"
new_planet 600 300
expect_planets_written 4 "after the same bytes renamed onto it"

first=$LUMIVA_PID
e2e_start_other quitter
LUMIVA_PID=$OTHER_PID
e2e_lopeta
e2e_wait_exit 5
[ "$LUMIVA_STATUS" -eq 0 ] || e2e_fail "the second Lumiva ended with status $LUMIVA_STATUS"
LUMIVA_PID=$first
xdotool windowactivate --sync "$WIN"
new_planet 700 300
expect_planets_written 5 "after a second Lumiva quit without a change"

# Another program's copy while the write is held in its flush.
touch "$hold"
e2e_popup 800 300
e2e_menu_choose 5
for i in $(seq 100); do [ -e "$held" ] && break; sleep 0.05; done
[ -e "$held" ] || e2e_fail "the write of the new planet was not held"
printf 'another program' >"$E2E_TMP/theirs"
cp "$E2E_TMP/theirs" "$E2E_WORK/settinkit.dat"
rm "$hold"
e2e_wait_windows 2  # the message
e2e_shot message
e2e_key Return
e2e_wait_windows 1
cmp "$E2E_TMP/theirs" "$E2E_WORK/settinkit.dat" || e2e_fail "the other program's copy was written over"
files=("$recovered"/settinkit-*.dat)
[ "${#files[@]}" -eq 1 ] && [ "$(stat -c %s "${files[0]}")" -eq $((33 + 20 * 6)) ] ||
  e2e_fail "the world is not in one recovery file: ${files[*]}"
e2e_lopeta
e2e_wait_exit 5
[ "$LUMIVA_STATUS" -eq 0 ] || e2e_fail "lumiva ended with status $LUMIVA_STATUS"
cmp "$E2E_TMP/theirs" "$E2E_WORK/settinkit.dat" || e2e_fail "the close wrote over the other program's copy"
ls -A "$E2E_WORK" | grep -q '^\.lumiva-' && e2e_fail "a temporary file was left: $(ls -A "$E2E_WORK")"
e2e_done
