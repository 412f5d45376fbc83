# The desktop entry's command, run as a desktop runs it for a file chosen in a file manager (GIO's launcher,
# which file managers share), starts Lumiva from the desktop with that file open, whatever its name holds.
# Started from the desktop with a name relative to the folder it was started in, Lumiva finds the file
# although it then works in its data folder.
source "$(dirname "$0")/../lib.sh"
: "${LUMIVA_DESKTOP_ENTRY:?LUMIVA_DESKTOP_ENTRY names the desktop entry}"
e2e_setup
export XDG_DATA_HOME="$E2E_TMP/data" PATH="$(dirname "$LUMIVA_BIN"):$PATH"
file="$E2E_TMP/Kentät ja 'lainaus' \$HOME/väli ja % merkki.dat"
mkdir -p "$(dirname "$file")"
e2e_green_world "$file"

(cd "$E2E_WORK" && gio launch "$LUMIVA_DESKTOP_ENTRY" "$file" >"$E2E_TMP/lumiva.log" 2>&1) ||
  e2e_fail "gio could not launch the entry: $(cat "$E2E_TMP/lumiva.log")"
LUMIVA_PID=
e2e_wait_window
e2e_move 1200 950
e2e_shot opened
e2e_expect_pixel 750 450 00ff00
e2e_lopeta
for i in $(seq 100); do kill -0 "$LUMIVA_PID" 2>/dev/null || break; sleep 0.05; done
kill -0 "$LUMIVA_PID" 2>/dev/null && e2e_fail "lumiva did not end"
LUMIVA_PID=
cmp -s "$XDG_DATA_HOME/lumiva/settinkit.dat" "$file" || e2e_fail "the desktop start did not keep the file's world"

export XDG_DATA_HOME="$E2E_TMP/other-data"
cp "$file" "$E2E_WORK/suhteellinen.dat"
e2e_start_lumiva --desktop suhteellinen.dat
e2e_move 1200 950
e2e_shot relative
e2e_expect_pixel 750 450 00ff00
e2e_lopeta
e2e_wait_exit 5
cmp -s "$XDG_DATA_HOME/lumiva/settinkit.dat" "$file" || e2e_fail "a relative name: the file's world was not kept"
e2e_done
