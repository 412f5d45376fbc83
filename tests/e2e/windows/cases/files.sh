# "Tallenna kenttä..." and "Lataa kenttä..." through the real GetSaveFileNameW and GetOpenFileNameW: the
# first open dialog of a run starts among the example worlds, and a name with ä and ö saves and loads.
source "$(dirname "$0")/../lib.sh"
win_setup

e2e_start_lumiva
# An example world by its bare name: the dialog opened in the examples folder.
win_menu "$WIN_LATAA"
win_choose_file 1-kiertorata.dat
sleep 1.5
[ "$(win_size)" -eq "$(win_size "$E2E_TMP/ohjelma/examples/1-kiertorata.dat")" ] ||
  e2e_fail "the example was not loaded: settinkit.dat holds $(win_size) bytes"

# The save dialog opens in the program's own folder, where files can be saved.
saved="$E2E_TMP/ohjelma/Kenttä öö.dat"
win_menu "$WIN_TALLENNA"
win_choose_file "Kenttä öö.dat"
# The dialog is gone from the screen a moment before the program writes the file.
tries=0
while [ ! -s "$saved" ] && [ $tries -lt 50 ]; do sleep 0.1; tries=$((tries + 1)); done
[ -s "$saved" ] || { e2e_shot unsaved; e2e_fail "nothing was saved as \"$saved\": $(ls -R "$E2E_TMP/ohjelma")"; }
cmp -s "$saved" "$E2E_TMP/ohjelma/examples/1-kiertorata.dat" || e2e_fail "the saved world is not the loaded one"

# Another planet, then the saved world again: the planet goes.
win_menu "$WIN_UUSI" 1000 800
sleep 1.5
[ "$(win_size)" -eq $(($(win_size "$saved") + 20)) ] || e2e_fail "the new planet was not kept"
# The open dialogs after the first open in the program's own folder too.
win_menu "$WIN_LATAA"
win_choose_file "Kenttä öö.dat"
win_menu "$WIN_LOPETA"
e2e_wait_exit 10
cmp -s "$saved" "$E2E_WORK/settinkit.dat" || e2e_fail "the world loaded from \"$saved\" was not kept at the close"
ls "$E2E_WORK" | grep -q '^\.lumiva' && e2e_fail "a temporary file was left: $(ls -A "$E2E_WORK")"
e2e_done
