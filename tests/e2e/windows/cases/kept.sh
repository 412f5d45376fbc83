# The world outlives every way the program ends: the end of the Windows session (WM_QUERYENDSESSION and
# WM_ENDSESSION, as wineboot's end of the session sends them) writes it at once, and a kill -9 of the Wine
# process, which runs no code of ours, loses at most the last second. The next start shows it.
source "$(dirname "$0")/../lib.sh"
win_setup

e2e_start_lumiva
win_menu "$WIN_UUSI" 800 500
# At once: long before the second within which the autosave would have written it anyway.
wineboot --end-session
e2e_wait_exit 10
[ "$(win_size)" -eq 53 ] || e2e_fail "the end of the session did not keep the new planet: $(win_size) bytes"
[ "$(win_field 24)" -eq 800 ] && [ "$(win_field 28)" -eq 500 ] || e2e_fail "the planet kept is at $(win_field 24),$(win_field 28)"

e2e_start_lumiva
e2e_shot restored
e2e_expect_not_black 827 527 "the planet kept at the end of the session"
e2e_move 820 520
e2e_move 827 527
e2e_drag 827 527 1027 627
sleep 1.5
kill -KILL "$LUMIVA_PID"
e2e_wait_exit 5
[ "$LUMIVA_STATUS" -eq 137 ] || e2e_fail "Wine did not end by SIGKILL: status $LUMIVA_STATUS"
[ "$(win_field 24)" -eq 1000 ] && [ "$(win_field 28)" -eq 600 ] || e2e_fail "the drag a second and a half before the kill was lost"
ls -A "$E2E_WORK" | grep -qv '^settinkit.dat$' && e2e_fail "a temporary file was left: $(ls -A "$E2E_WORK")"

wineserver -k 2>/dev/null || true
e2e_start_lumiva
e2e_shot after-kill
e2e_expect_not_black 1027 627 "the planet kept before the kill"
win_menu "$WIN_LOPETA"
e2e_wait_exit 10
e2e_done
