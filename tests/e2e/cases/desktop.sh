# Started as the desktop menu starts it, Lumiva keeps its world in the user's data folder, not in the
# folder it was started in, and its window carries the class that the desktop entry names. When that
# folder cannot be made it says why and keeps the world where it was started.
source "$(dirname "$0")/../lib.sh"
: "${LUMIVA_DESKTOP_ENTRY:?LUMIVA_DESKTOP_ENTRY names the desktop entry}"
e2e_setup

exec_line=$(sed -n 's/^Exec=//p' "$LUMIVA_DESKTOP_ENTRY")
[ "${exec_line%% *}" = lumiva ] || e2e_fail "the desktop entry runs \"$exec_line\", not lumiva"
read -r -a words <<<"${exec_line#lumiva}"
options=()
for word in "${words[@]}"; do [[ $word == %? ]] || options+=("$word"); done  # a field code: here, no file
wm_class=$(sed -n 's/^StartupWMClass=//p' "$LUMIVA_DESKTOP_ENTRY")

# A data folder that does not exist yet, two levels deep.
export XDG_DATA_HOME="$E2E_TMP/data/share"
e2e_start_lumiva "${options[@]}"
xprop -id "$WIN" WM_CLASS | grep -q "\"$wm_class\"" ||
  e2e_fail "the window's class is $(xprop -id "$WIN" WM_CLASS), not $wm_class"
e2e_lopeta
e2e_wait_exit 5
[ "$LUMIVA_STATUS" -eq 0 ] || e2e_fail "lumiva ended with status $LUMIVA_STATUS"
saved="$XDG_DATA_HOME/lumiva/settinkit.dat"
[ -s "$saved" ] || e2e_fail "no autosave in $XDG_DATA_HOME/lumiva: $(ls -A "$XDG_DATA_HOME/lumiva" 2>&1)"
[ ! -e "$E2E_WORK/settinkit.dat" ] || e2e_fail "the autosave landed in the starting folder too"
[ "$(stat -c %a "$XDG_DATA_HOME/lumiva")" = 700 ] || e2e_fail "the new data folder is not private to the user"

# A file where the data folder should be, which no privilege gets past: a Finnish reason on stderr and in
# the window, which names the folder where the world is kept instead, the start folder.
export XDG_DATA_HOME="$E2E_TMP/blocked"
: >"$XDG_DATA_HOME"
e2e_start_lumiva "${options[@]}"
e2e_wait_windows 2
# The box's text can be selected and copied.
shown=$(e2e_dialog_text)
reason="kansiota \"$XDG_DATA_HOME\" ei voi tehdä: samanniminen tiedosto on tiellä"
grep -qF "Lumivan omaa kansiota ei voi käyttää: $reason. Kenttä pidetään kansiossa \"$E2E_WORK\"." <<<"$shown" ||
  e2e_fail "the window's warning says: $shown"
e2e_key Return
e2e_wait_windows 1
e2e_lopeta
e2e_wait_exit 5
grep -qF "$reason; kenttä pidetään nykyisessä kansiossa" "$E2E_TMP/lumiva.log" ||
  e2e_fail "no reason given: $(cat "$E2E_TMP/lumiva.log")"
[ -s "$E2E_WORK/settinkit.dat" ] || e2e_fail "the world was not kept in the start folder"
e2e_done
