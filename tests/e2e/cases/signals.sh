# SIGTERM, SIGINT and SIGHUP end the program as "Lopeta" does, from wherever it is: idle, in a flight,
# in a dialog, in the popup menu or in the middle of a drag. Each time the autosave holds exactly the world
# that "Tallenna kenttä..." wrote of it just before (the dragged planet where the drag has taken it), and the
# program ends by the signal that came first, as the shell sees it: status 128 + its number. A signal during
# the close path's own warning does not write again, and ends the program by that signal too.
source "$(dirname "$0")/../lib.sh"
e2e_setup

# Prints VALUE as four little-endian bytes, as the world file holds it.
le32() { local v=$1; printf "\\x$(printf %02x $((v & 255)))\\x$(printf %02x $((v >> 8 & 255)))\\x$(printf %02x $((v >> 16 & 255)))\\x$(printf %02x $((v >> 24 & 255)))"; }

# Where the program is when the signal comes.
enter() {
  case $1 in
    idle) ;;
    flight) e2e_double_click 900 700; sleep 0.3 ;;  # launch power 0: the flight never ends by itself
    dialog) e2e_popup 900 700; e2e_menu_choose 2; e2e_wait_windows 2 ;;  # "Laukaisuvoima..."
    popup) e2e_popup 900 700; e2e_wait_windows 2 ;;
    drag)
      # The new planet, taken by its inside, 100 to the right and 50 down, the button still held.
      e2e_move 620 420
      xdotool mousedown 1
      for step in 1 2 3 4 5; do e2e_move $((620 + 20 * step)) $((420 + 10 * step)); done
      # Planet 1's left and top follow the planet count and planet 0 in the file.
      le32 700 | dd of="$E2E_TMP/expected.dat" bs=1 seek=24 conv=notrunc status=none
      le32 450 | dd of="$E2E_TMP/expected.dat" bs=1 seek=28 conv=notrunc status=none
      ;;
  esac
}

# signals to send, one after the other | where the program is
while read -r signals where; do
  e2e_start_lumiva
  # "Uusi planeetta", the fifth item, puts a planet of a random colour at the pointer.
  e2e_popup 600 400
  e2e_menu_choose 5
  e2e_save_as "$E2E_TMP/expected.dat"
  enter "$where"
  for signal in ${signals//,/ }; do kill -s "$signal" "$LUMIVA_PID"; done
  e2e_wait_exit 5
  [ "$where" != drag ] || xdotool mouseup 1
  first=${signals%%,*}
  [ "$LUMIVA_STATUS" -eq $((128 + $(kill -l "$first"))) ] ||
    e2e_fail "$signals $where: status $LUMIVA_STATUS, not the end by SIG$first"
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
INT drag
TERM,TERM idle
CASES

# A signal while "Lopeta" warns that the autosave failed ends the program without trying the autosave again:
# the second try would be told on standard error.
e2e_start_lumiva
rm "$E2E_WORK/settinkit.dat"
mkdir "$E2E_WORK/settinkit.dat"
e2e_lopeta 900 700
e2e_wait_windows 2
kill -s TERM "$LUMIVA_PID"
e2e_wait_exit 5
[ "$LUMIVA_STATUS" -eq $((128 + $(kill -l TERM))) ] || e2e_fail "signal during the warning: status $LUMIVA_STATUS"
[ ! -s "$E2E_TMP/lumiva.log" ] || e2e_fail "the autosave was tried again: $(cat "$E2E_TMP/lumiva.log")"
e2e_done
