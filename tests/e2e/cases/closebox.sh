# Closing the window from the window manager ends the program at once.
source "$(dirname "$0")/../lib.sh"
e2e_setup
e2e_start_lumiva
xdotool windowactivate --sync "$WIN" key --clearmodifiers alt+F4
e2e_wait_exit 5
e2e_done
