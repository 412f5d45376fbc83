# The world outlives every way the program ends: the end of the Windows session (WM_QUERYENDSESSION and
# WM_ENDSESSION, as wineboot's end of the session sends them) writes it at once; a kill -9 of the Wine
# process, which runs no code of ours, loses at most the last second; Alt+F4 and a task manager's "End task"
# close the window as the close box does. Each next start shows the world.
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

# The ways out that close the window keep the world too: Alt+F4, and a task manager's "End task", which
# Wine's taskkill without /F is.
for way in alt+F4 taskkill; do
  win_reset_wine
  e2e_start_lumiva
  e2e_shot "before-$way"
  e2e_expect_not_black 1027 627 "the planet kept before the $way"
  win_menu "$WIN_UUSI" 300 700
  if [ "$way" = taskkill ]; then wine taskkill /im lumiva.exe >/dev/null 2>&1; else e2e_key alt+F4; fi
  e2e_wait_exit 10
  [ "$LUMIVA_STATUS" -eq 0 ] || e2e_fail "$way ended with status $LUMIVA_STATUS"
  planets=$(($(win_field 0) + 1))
  [ "$(win_size)" -eq $((33 + 20 * (planets - 1))) ] && [ "$planets" -eq $([ "$way" = taskkill ] && echo 4 || echo 3) ] ||
    e2e_fail "$way did not keep the new planet: $planets planets"
done
e2e_done
