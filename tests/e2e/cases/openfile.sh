# Started with a file, Lumiva opens it as "Lataa kenttä..." opens the chosen one, by a name relative to the
# folder it was started in: a whole world is shown, Ctrl+Z brings back the world restored from
# settinkit.dat and Ctrl+Y the opened one again, and "Lopeta" keeps what is shown. A file it cannot use is
# named in a warning with the reason, and the restored world stays, as does the file.
source "$(dirname "$0")/../lib.sh"
e2e_setup
mkdir "$E2E_WORK/kentät"
e2e_green_world "$E2E_WORK/kentät/vihreä kenttä.dat"
head -c 20 "$E2E_WORK/kentät/vihreä kenttä.dat" >"$E2E_WORK/kentät/lyhyt.dat"
mkdir "$E2E_WORK/kentät/kansio.dat"

# FILE | the warning it brings, after its full name ("" for none)
while IFS='|' read -r file warning; do
  before=$(ls -l --time-style=+%s.%N "$E2E_WORK/kentät")
  e2e_start_lumiva "kentät/$file"
  e2e_expect_given_world "$warning" "$E2E_WORK/kentät/$file" e2e_dialog_text
  e2e_lopeta
  e2e_wait_exit 5
  [ "$LUMIVA_STATUS" -eq 0 ] || e2e_fail "$file: lumiva ended with status $LUMIVA_STATUS"
  cmp -s "$E2E_WORK/settinkit.dat" "$E2E_WORK/kentät/vihreä kenttä.dat" || e2e_fail "$file: the autosave is not the green world"
  [ "$(ls -l --time-style=+%s.%N "$E2E_WORK/kentät")" = "$before" ] || e2e_fail "$file: the files given changed"
done <<EOF_CASES
vihreä kenttä.dat|
lyhyt.dat| ei ladattu: se ei ole ehjä kenttä.
kansio.dat| ei voitu lukea: se on kansio.
puuttuva.dat| ei löytynyt.
EOF_CASES
e2e_done
