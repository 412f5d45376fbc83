# The installed program's start from the Start menu (--desktop): the world lives in %APPDATA%\Lumiva, and a
# second such start brings the first window back, out of the task bar too, and ends with status 0. A second
# start with a file hands it over, by a name relative to the folder the second was started in: the first
# comes to the front and opens it as "Lataa kenttä..." would, one Ctrl+Z away from the world before; while a
# dialog of its own is open, the file waits until it has closed, and a file it cannot use is warned of there.
source "$(dirname "$0")/../lib.sh"
win_setup

appdata="$WINEPREFIX/drive_c/users/${USER:-$(id -un)}/AppData/Roaming/Lumiva"
rm -rf "$appdata"
mkdir "$E2E_TMP/muualla"
e2e_green_world "$E2E_TMP/muualla/vihreä höyry.dat"
head -c 20 "$E2E_TMP/muualla/vihreä höyry.dat" >"$E2E_TMP/muualla/lyhyt.dat"

# Starts lumiva.exe from the Start menu with ARGS, in another folder than the first's; it must hand over.
hand_over() {
  local status=0
  (cd "$E2E_TMP/muualla" && exec timeout 20 "$LUMIVA_BIN" --desktop "$@" >"$E2E_TMP/second.log" 2>&1) || status=$?
  [ "$status" -eq 0 ] || e2e_fail "$*: the second start ended with status $status"
  [ ! -s "$E2E_TMP/second.log" ] || e2e_fail "$*: the second start said $(cat "$E2E_TMP/second.log")"
  sleep 0.5
  local w
  for w in $(xdotool search --onlyvisible --name '^Lumiva$' 2>/dev/null); do
    [ "$(xdotool getwindowpid "$w")" = "$first" ] || e2e_fail "$*: a window of another Lumiva"
  done
  kill -0 "$first" 2>/dev/null || e2e_fail "$*: the first Lumiva ended"
}
shot() { e2e_move 1200 950; e2e_shot "$1"; }
minimise() {
  xdotool windowminimize "$WIN"
  sleep 0.5
  if xdotool search --onlyvisible --name '^Lumiva$' >/dev/null 2>&1; then e2e_fail "the window did not go to the task bar"; fi
}

e2e_start_lumiva --desktop
first=$LUMIVA_PID
[ -f "$appdata/settinkit.dat" ] || e2e_fail "a Start-menu start keeps no world in %APPDATA%\\Lumiva: $(ls "$appdata" 2>&1)"
[ -e "$E2E_WORK/settinkit.dat" ] && e2e_fail "a Start-menu start wrote its world in the current directory"
minimise
hand_over
xdotool search --onlyvisible --name '^Lumiva$' >/dev/null 2>&1 || e2e_fail "the first window did not come back"

minimise
hand_over "vihreä höyry.dat"
xdotool search --onlyvisible --name '^Lumiva$' >/dev/null 2>&1 || e2e_fail "the window given the file did not come back"
[ "$(xdotool getactivewindow 2>/dev/null)" = "$WIN" ] || e2e_fail "the window given the file did not come to the front"
e2e_wait_pixel 750 450 00ff00 opened
e2e_key ctrl+z
shot undone
e2e_expect_pixel 750 450 000000

# Asking for the launch power: the world comes once the dialog is answered, not under it.
win_menu "$WIN_VOIMA"
e2e_wait_windows 2
hand_over "vihreä höyry.dat"
# The dialog covers the place of the green planet: the autosave tells what is shown.
sleep 1.5
cmp -s "$appdata/settinkit.dat" "$E2E_TMP/muualla/vihreä höyry.dat" && e2e_fail "the world was opened under the dialog"
e2e_wait_windows 2
e2e_key ctrl+a
xdotool type --delay 40 7
e2e_key Return
e2e_wait_windows 1
e2e_move 1200 950
e2e_wait_pixel 750 450 00ff00 after-the-dialog

hand_over lyhyt.dat
e2e_wait_windows 2
shown=$(win_dialog_text)
grep -qF "Tiedostoa \"Z:$(tr / '\\' <<<"$E2E_TMP/muualla")\\lyhyt.dat\" ei ladattu: se ei ole ehjä kenttä." <<<"$shown" ||
  e2e_fail "the warning says: $shown"
e2e_key Return
e2e_wait_windows 1
shot kept
e2e_expect_pixel 750 450 00ff00

win_menu "$WIN_LOPETA"
e2e_wait_exit 10
[ "$LUMIVA_STATUS" -eq 0 ] || e2e_fail "lumiva.exe ended with status $LUMIVA_STATUS"
cmp -s "$appdata/settinkit.dat" "$E2E_TMP/muualla/vihreä höyry.dat" || e2e_fail "the autosave is not the world handed over"
e2e_done
