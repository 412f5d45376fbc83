# Two Lumivas in one folder, each with a change not yet written, both sent SIGTERM at the same moment, as
# at a logout: twenty times over, both worlds are kept, one in settinkit.dat and the other in a recovery
# file, and the one that found the other's world says so. Each is stopped right after its change, so
# that neither writes it before the signals come.
source "$(dirname "$0")/../lib.sh"
e2e_setup
recovered="$HOME/.local/share/lumiva/recovered"

for trial in $(seq 20); do
  rm -rf "$E2E_WORK" "$HOME/.local"
  mkdir "$E2E_WORK"
  e2e_start_lumiva
  first=$LUMIVA_PID first_win=$WIN
  e2e_start_other second
  second=$OTHER_PID

  # The second, on top: "Uusi planeetta", the fifth item.
  e2e_popup 800 500
  e2e_menu_choose 5
  e2e_wait_windows_of "$second" 1
  kill -STOP "$second"
  cp "$E2E_WORK/settinkit.dat" "$E2E_TMP/start.dat"
  # The first: "Maa vaikuttaa", the fourth.
  xdotool windowactivate --sync "$first_win"
  e2e_popup 600 300
  e2e_menu_choose 4
  e2e_wait_windows_of "$first" 1
  kill -STOP "$first"
  cmp -s "$E2E_TMP/start.dat" "$E2E_WORK/settinkit.dat" || e2e_fail "trial $trial: a change was written before the signals"

  kill -TERM "$first" "$second"
  kill -CONT "$first" "$second"
  LUMIVA_PID=$second
  e2e_wait_exit 10
  [ "$LUMIVA_STATUS" -eq 143 ] || e2e_fail "trial $trial: the second ended with status $LUMIVA_STATUS"
  LUMIVA_PID=$first
  e2e_wait_exit 10
  [ "$LUMIVA_STATUS" -eq 143 ] || e2e_fail "trial $trial: the first ended with status $LUMIVA_STATUS"

  # The first one's world has "Maa vaikuttaa" checked and planet 0 alone; the second's a planet more.
  kept=$(stat -c %s "$E2E_WORK/settinkit.dat")
  files=("$recovered"/settinkit-*.dat)
  [ "${#files[@]}" -eq 1 ] && [ -f "${files[0]}" ] || e2e_fail "trial $trial: not one recovery file: ${files[*]}"
  other=$(stat -c %s "${files[0]}")
  case "$kept,$other" in
    33,53) diverted=second.log; [ "$(tail -c 1 "$E2E_WORK/settinkit.dat" | od -A n -t u1 | tr -d ' ')" -eq 255 ] ;;
    53,33) diverted=lumiva.log; [ "$(tail -c 1 "${files[0]}" | od -A n -t u1 | tr -d ' ')" -eq 255 ] ;;
    *) false ;;
  esac || e2e_fail "trial $trial: settinkit.dat ($kept bytes) and the recovery file ($other) are not the two worlds"
  grep -qF "muuttanut tiedostoa \"$E2E_WORK/settinkit.dat\"" "$E2E_TMP/$diverted" &&
    grep -qF "tiedostoon \"${files[0]}\"" "$E2E_TMP/$diverted" ||
    e2e_fail "trial $trial: the one that diverted did not say so: $(cat "$E2E_TMP/$diverted")"
done
e2e_done
