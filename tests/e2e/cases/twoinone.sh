# Two Lumivas in one folder, edits in the first, both closed in either order: settinkit.dat keeps the
# first one's world, the second's goes to a recovery file, and the second says so, naming both files.
source "$(dirname "$0")/../lib.sh"
e2e_setup

field() { od -A n -t d4 -j "$1" -N 4 "$E2E_WORK/settinkit.dat" | tr -d ' '; }

activate() { xdotool windowactivate --sync "$1"; sleep 0.3; }

for order in first-closes-first second-closes-first; do
  rm -rf "$E2E_WORK" "$HOME/.local"
  mkdir "$E2E_WORK"
  e2e_start_lumiva
  first_pid=$LUMIVA_PID first_win=$WIN
  e2e_start_other second
  second_pid=$OTHER_PID second_win=$OTHER_WIN

  activate "$first_win"
  e2e_popup 800 500
  e2e_menu_choose 5  # "Uusi planeetta"
  sleep 1.5
  [ "$(stat -c %s "$E2E_WORK/settinkit.dat")" -eq 53 ] || e2e_fail "$order: the first one's edit is not on disk"

  if [ "$order" = first-closes-first ]; then
    e2e_lopeta
    e2e_wait_exit 5
    LUMIVA_PID=$second_pid
    activate "$second_win"
    e2e_lopeta
    # The warning holds the close until it is read.
    e2e_wait_windows 2
    e2e_key Return
    e2e_wait_exit 5
  else
    LUMIVA_PID=$second_pid
    kill -TERM "$second_pid"
    e2e_wait_exit 5
    grep -qF "muuttanut tiedostoa \"$E2E_WORK/settinkit.dat\"" "$E2E_TMP/second.log" ||
      e2e_fail "$order: the message does not name settinkit.dat: $(cat "$E2E_TMP/second.log")"
    grep -qF "tiedostoon \"$HOME/.local/share/lumiva/recovered/settinkit-" "$E2E_TMP/second.log" ||
      e2e_fail "$order: the message does not name the recovery file: $(cat "$E2E_TMP/second.log")"
    LUMIVA_PID=$first_pid
    activate "$first_win"
    e2e_lopeta
    e2e_wait_exit 5
  fi

  [ "$(stat -c %s "$E2E_WORK/settinkit.dat")" -eq 53 ] && [ "$(field 24)" -eq 800 ] ||
    e2e_fail "$order: settinkit.dat does not hold the first one's world"
  recovered=("$HOME"/.local/share/lumiva/recovered/*)
  [ "${#recovered[@]}" -eq 1 ] && [ "$(stat -c %s "${recovered[0]}")" -eq 33 ] ||
    e2e_fail "$order: the second one's world is not in one recovery file: ${recovered[*]}"
done
e2e_done
