# A file given to a second start from the desktop goes to the Lumiva of the desktop that runs already, by a
# name relative to the folder the second was started in: the second ends at once with status 0, and the
# first comes to the front and opens the file as "Lataa kenttä..." would, one Ctrl+Z away from the world
# before. While a dialog of its own is open, the file waits until it has closed; a file it cannot use is
# warned of there.
source "$(dirname "$0")/../lib.sh"
e2e_own_session_bus
e2e_setup
export XDG_DATA_HOME="$E2E_TMP/data"
mkdir "$E2E_TMP/muualla"
e2e_green_world "$E2E_TMP/muualla/vihreä kenttä.dat"
head -c 20 "$E2E_TMP/muualla/vihreä kenttä.dat" >"$E2E_TMP/muualla/lyhyt.dat"

# Starts Lumiva from the desktop with FILE, in another folder than the first's; it must hand over.
hand_over() {
  local status=0
  (cd "$E2E_TMP/muualla" && exec timeout 20 "$LUMIVA_BIN" --desktop "$1" >"$E2E_TMP/second.log" 2>&1) || status=$?
  [ "$status" -eq 0 ] || e2e_fail "$1: the second start ended with status $status"
  [ ! -s "$E2E_TMP/second.log" ] || e2e_fail "$1: the second start said $(cat "$E2E_TMP/second.log")"
  [ "$(xdotool search --onlyvisible --name '^Lumiva$' | wc -l)" -eq 1 ] || e2e_fail "$1: a second Lumiva window"
}
shot() { e2e_move 1200 950; e2e_shot "$1"; }

e2e_start_lumiva --desktop
xdotool windowminimize "$WIN"
for i in $(seq 100); do xwininfo -id "$WIN" | grep -q IsUnMapped && break; sleep 0.05; done
hand_over "vihreä kenttä.dat"
for i in $(seq 40); do [ "$(xdotool getactivewindow 2>/dev/null)" = "$WIN" ] && break; sleep 0.05; done
[ "$(xdotool getactivewindow 2>/dev/null)" = "$WIN" ] || e2e_fail "Lumiva did not come to the front"
e2e_move 1200 950
e2e_wait_pixel 750 450 00ff00 opened
e2e_key ctrl+z
shot undone
e2e_expect_pixel 750 450 000000

# Asking for the launch power: the world comes once the dialog is answered, not under it.
e2e_popup 900 700
e2e_menu_choose 2  # "Laukaisuvoima..."
e2e_wait_windows 2
hand_over "vihreä kenttä.dat"
sleep 0.5
shot waiting
e2e_expect_pixel 750 450 000000
e2e_wait_windows 2
e2e_key ctrl+a
xdotool type --delay 40 7
e2e_key Return
e2e_wait_windows 1
e2e_move 1200 950
e2e_wait_pixel 750 450 00ff00 after-the-dialog

hand_over lyhyt.dat
e2e_wait_windows 2
shown=$(e2e_dialog_text)
grep -qF "Tiedostoa \"$E2E_TMP/muualla/lyhyt.dat\" ei ladattu: se ei ole ehjä kenttä." <<<"$shown" ||
  e2e_fail "the warning says: $shown"
e2e_key Return
e2e_wait_windows 1
shot kept
e2e_expect_pixel 750 450 00ff00

e2e_lopeta
e2e_wait_exit 5
[ "$LUMIVA_STATUS" -eq 0 ] || e2e_fail "lumiva ended with status $LUMIVA_STATUS"
cmp -s "$XDG_DATA_HOME/lumiva/settinkit.dat" "$E2E_TMP/muualla/vihreä kenttä.dat" ||
  e2e_fail "the autosave is not the world handed over"
e2e_done
