# Closing the window from the window manager ends the program at once.
source "$(dirname "$0")/../lib.sh"
e2e_setup
e2e_start_lumiva
# Under load the window manager may not have given the window focus yet; a lost key press is tried again.
for attempt in 1 2 3; do
  xdotool windowactivate --sync "$WIN" key --clearmodifiers alt+F4 2>/dev/null || true
  for i in $(seq 40); do kill -0 "$LUMIVA_PID" 2>/dev/null || break 2; sleep 0.05; done
done
e2e_wait_exit 5
e2e_done
