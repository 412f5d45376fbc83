# SIGTERM, SIGINT and SIGHUP end the program as "Lopeta" does, from wherever it is: idle, in a flight,
# in a dialog or in the popup menu. Each time the autosave holds exactly the world that "Tallenna kenttä..."
# wrote of it just before, and the program ends with status 0.
source "$(dirname "$0")/../lib.sh"
e2e_setup

# Saves the world through "Tallenna kenttä...", the seventh enabled item, to FILE.
save_as() {
  e2e_popup 900 700
  e2e_menu_choose 7
  e2e_wait_windows 2
  xdotool type --delay 20 "$1"
  e2e_key Return
  e2e_wait_windows 1
  [ -s "$1" ] || e2e_fail "Tallenna kenttä... wrote nothing to $1"
}

# Where the program is when the signal comes.
enter() {
  case $1 in
    idle) ;;
    flight) e2e_double_click 900 700; sleep 0.3 ;;  # launch power 0: the flight never ends by itself
    dialog) e2e_popup 900 700; e2e_menu_choose 2; e2e_wait_windows 2 ;;  # "Laukaisuvoima..."
    popup) e2e_popup 900 700; e2e_wait_windows 2 ;;
  esac
}

# signals to send, one after the other | where the program is
while read -r signals where; do
  e2e_start_lumiva
  # "Uusi planeetta", the fifth item, puts a planet of a random colour at the pointer.
  e2e_popup 600 400
  e2e_menu_choose 5
  save_as "$E2E_TMP/expected.dat"
  enter "$where"
  for signal in ${signals//,/ }; do kill -s "$signal" "$LUMIVA_PID"; done
  e2e_wait_exit 5
  [ "$LUMIVA_STATUS" -eq 0 ] || e2e_fail "$signals $where: status $LUMIVA_STATUS"
  cmp "$E2E_TMP/expected.dat" "$E2E_WORK/settinkit.dat" ||
    e2e_fail "$signals $where: settinkit.dat does not hold the world"
  [ ! -s "$E2E_TMP/lumiva.log" ] || e2e_fail "$signals $where: $(cat "$E2E_TMP/lumiva.log")"
  rm "$E2E_TMP/expected.dat" "$E2E_WORK/settinkit.dat"
done <<'CASES'
TERM idle
INT idle
HUP idle
TERM flight
INT dialog
HUP popup
TERM,TERM idle
CASES
e2e_done
