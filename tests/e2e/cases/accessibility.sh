# Lumiva through the accessibility interface, as an assistive technology sees it: on a session bus of its
# own with the AT-SPI registry, pyatspi reads the window's name and description, the planets among its
# children, the focus that Tab moves onto a planet, the menu's items and check marks, and the description
# that a flight's start and stop change.
source "$(dirname "$0")/../lib.sh"
e2e_own_session_bus "$@"
e2e_setup

e2e_write_world "$E2E_WORK/settinkit.dat" "312 240 55 55 0x800000" "800 500 60 40 0x0000FF"

# Qt speaks to the AT-SPI bus when a screen reader asks it to; the test is that screen reader.
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
e2e_start_lumiva
e2e_move 1200 950
# Debian's own Python, which has the pyatspi and GObject packages, whatever python3 comes first on PATH.
/usr/bin/python3 "$(dirname "$0")/../support/accessible_tree.py" "$LUMIVA_PID" || e2e_fail "the accessible tree (above)"
kill -0 "$LUMIVA_PID" 2>/dev/null || e2e_fail "Lumiva ended"
e2e_lopeta
e2e_wait_exit 5
e2e_done
