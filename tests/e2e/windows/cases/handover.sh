# The installed program's start from the Start menu (--desktop): the world lives in %APPDATA%\Lumiva, and a
# second such start brings the first window back, out of the task bar too, and ends with status 0. A start
# from a terminal stays apart.
source "$(dirname "$0")/../lib.sh"
win_setup

appdata="$WINEPREFIX/drive_c/users/${USER:-$(id -un)}/AppData/Roaming/Lumiva"
rm -rf "$appdata"
e2e_start_lumiva --desktop
first=$LUMIVA_PID
[ -f "$appdata/settinkit.dat" ] || e2e_fail "a Start-menu start keeps no world in %APPDATA%\\Lumiva: $(ls "$appdata" 2>&1)"
[ -e "$E2E_WORK/settinkit.dat" ] && e2e_fail "a Start-menu start wrote its world in the current directory"
xdotool windowminimize "$WIN"
sleep 0.5
xdotool search --onlyvisible --name '^Lumiva$' >/dev/null 2>&1 && e2e_fail "the window did not go to the task bar"

(cd "$E2E_WORK" && exec "$LUMIVA_BIN" --desktop >"$E2E_TMP/second.log" 2>&1) &
second=$!
for i in $(seq 100); do kill -0 "$second" 2>/dev/null || break; sleep 0.1; done
kill -0 "$second" 2>/dev/null && e2e_fail "the second start did not end"
status=0
wait "$second" || status=$?
[ "$status" -eq 0 ] || e2e_fail "the second start ended with status $status"
sleep 0.5
[ "$(xdotool search --onlyvisible --name '^Lumiva$' 2>/dev/null | wc -l)" -eq 1 ] || e2e_fail "the first window did not come back"
kill -0 "$first" 2>/dev/null || e2e_fail "the first Lumiva ended"

win_menu "$WIN_LOPETA"
e2e_wait_exit 10
[ "$(win_size "$appdata/settinkit.dat")" -eq 33 ] || e2e_fail "the Start-menu start did not keep its world"
e2e_done
