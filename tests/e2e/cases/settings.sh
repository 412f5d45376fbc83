# A session that uses both file dialogs and the colour dialog leaves the user's configuration folder exactly
# as it was: Qt's settings file, which every Qt program shares, is neither changed nor created.
source "$(dirname "$0")/../lib.sh"
e2e_setup

# What another Qt program kept there, and a folder of its own.
cat >"$E2E_TMP/config/QtProject.conf" <<'CONF'
[FileDialog]
history=file:///srv/muut
lastVisited=file:///srv/muut

[Qt]
customColors=4294901760, 4278255360
CONF
mkdir "$E2E_TMP/config/toinen"
echo "x=1" >"$E2E_TMP/config/toinen/toinen.conf"
touch -d '2001-02-03 04:05:06' "$E2E_TMP/config" "$E2E_TMP/config/QtProject.conf" "$E2E_TMP/config/toinen"

# Every name in the folder with its kind, mode, size, modification time and checksum.
listing() {
  (cd "$E2E_TMP/config" && find . -printf '%p %y %m %s %T@\n' | sort && find . -type f -exec md5sum {} + | sort)
}
listing >"$E2E_TMP/before"

# Opens "Lataa kenttä...", the eighth enabled item of a popup over empty space.
open_load_dialog() {
  e2e_popup 900 700
  e2e_menu_choose 8
  e2e_wait_windows 2
}

e2e_start_lumiva
# "Uusi planeetta", the fifth item, then "Vaihda väri" from "Planeetta" over the new planet, kept as it was.
e2e_popup 600 400
e2e_menu_choose 5
e2e_popup 620 420
e2e_key Down Down Down Down Down Down Right Down Return
e2e_wait_windows 2
e2e_key Return
e2e_wait_windows 1
# "Tallenna kenttä...", then "Lataa kenttä..." cancelled once and then used on the saved file.
e2e_save_as "$E2E_TMP/maailma.dat"
open_load_dialog
e2e_key Escape
e2e_wait_windows 1
open_load_dialog
e2e_choose_file "$E2E_TMP/maailma.dat"
# The session ends with the display: the exit that follows runs Qt's own end, where the colour dialog
# keeps its custom colours ("Lopeta" ends at once, before that).
kill "$XVFB_PID"
wait "$XVFB_PID" 2>/dev/null || true
XVFB_PID=
e2e_wait_exit 5
cmp "$E2E_TMP/maailma.dat" "$E2E_WORK/settinkit.dat" || e2e_fail "the autosave does not hold the world"

listing >"$E2E_TMP/after"
diff "$E2E_TMP/before" "$E2E_TMP/after" >&2 || e2e_fail "the configuration folder changed"
e2e_done
