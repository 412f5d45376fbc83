# The display server goes away under a running Lumiva: Qt ends the program, and the world in memory is
# still written to the autosave, exactly as "Tallenna kenttä..." wrote it just before.
source "$(dirname "$0")/../lib.sh"
e2e_setup

e2e_start_lumiva
# "Uusi planeetta", the fifth item.
e2e_popup 600 400
e2e_menu_choose 5
e2e_save_as "$E2E_TMP/expected.dat"

kill "$XVFB_PID"
wait "$XVFB_PID" 2>/dev/null || true
XVFB_PID=
e2e_wait_exit 5
grep -q "X11 connection broke" "$E2E_TMP/lumiva.log" || e2e_fail "not ended by the lost display: $(cat "$E2E_TMP/lumiva.log")"
cmp "$E2E_TMP/expected.dat" "$E2E_WORK/settinkit.dat" || e2e_fail "settinkit.dat does not hold the world"
e2e_done
