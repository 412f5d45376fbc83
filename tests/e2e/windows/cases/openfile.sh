# Started with a file, lumiva.exe opens it as "Lataa kenttä..." opens the chosen one, by a name relative to
# the folder it was started in, with ä, ö and letters that no ANSI code page of Finnish holds, read from the
# UTF-16 command line: Ctrl+Z brings back the world restored from settinkit.dat and Ctrl+Y the opened one
# again, and "Lopeta" keeps what is shown. A file it cannot use is named in a warning with the reason, and
# the restored world stays, as does the file. A start from the Start menu finds the file by the same name.
source "$(dirname "$0")/../lib.sh"
win_setup
mkdir "$E2E_WORK/kentät"
e2e_green_world "$E2E_WORK/kentät/vihreä höyry Ωμέγα.dat"
head -c 20 "$E2E_WORK/kentät/vihreä höyry Ωμέγα.dat" >"$E2E_WORK/kentät/lyhyt.dat"
mkdir "$E2E_WORK/kentät/kansio.dat"
# The whole name as Windows gives it: Wine's drive Z: is the root.
windows_name="Z:$(tr / '\\' <<<"$E2E_WORK")\\kentät"

# FILE | the warning it brings, after its whole name ("" for none)
while IFS='|' read -r file warning; do
  before=$(ls -l --time-style=+%s.%N "$E2E_WORK/kentät")
  e2e_start_lumiva "kentät\\$file"
  e2e_expect_given_world "$warning" "$windows_name\\$file" win_dialog_text
  win_menu "$WIN_LOPETA"
  e2e_wait_exit 10
  [ "$LUMIVA_STATUS" -eq 0 ] || e2e_fail "$file: lumiva.exe ended with status $LUMIVA_STATUS"
  cmp -s "$E2E_WORK/settinkit.dat" "$E2E_WORK/kentät/vihreä höyry Ωμέγα.dat" || e2e_fail "$file: the autosave is not the green world"
  [ "$(ls -l --time-style=+%s.%N "$E2E_WORK/kentät")" = "$before" ] || e2e_fail "$file: the files given changed"
  win_reset_wine
done <<EOF_CASES
vihreä höyry Ωμέγα.dat|
lyhyt.dat| ei ladattu: se ei ole ehjä kenttä.
kansio.dat| ei voitu lukea: se on kansio.
puuttuva.dat| ei löytynyt.
EOF_CASES

# From the Start menu the world is kept in %APPDATA%\Lumiva, but the name is still the one given in the
# folder of the start.
appdata="$WINEPREFIX/drive_c/users/${USER:-$(id -un)}/AppData/Roaming/Lumiva"
rm -rf "$appdata"
e2e_start_lumiva --desktop "kentät\vihreä höyry Ωμέγα.dat"
e2e_given_world_is desktop 00ff00
win_menu "$WIN_LOPETA"
e2e_wait_exit 10
cmp -s "$appdata/settinkit.dat" "$E2E_WORK/kentät/vihreä höyry Ωμέγα.dat" || e2e_fail "the Start-menu start did not keep the green world"
e2e_done
