# Started from the desktop menu while one runs on the same session bus, Lumiva keeps one window: the second
# start hands over to the first and ends at once with status 0, writing nothing, and the first comes back
# from the task bar, or from under another window, on top and with the focus, also while a dialog of its own
# is open. A first one that cannot answer (stopped) leaves the second to start as usual.
source "$(dirname "$0")/../lib.sh"
e2e_own_session_bus
e2e_setup
export XDG_DATA_HOME="$E2E_TMP/data"

# What the user's data folder holds, to see that a hand-over writes nothing there.
data_state() { find "$XDG_DATA_HOME" -printf '%p %s %T@\n' | sort; }

# Starts Lumiva from the menu again; it must hand over. Its status is in SECOND_STATUS.
second_start() {
  SECOND_STATUS=0
  (cd "$E2E_WORK" && exec timeout 20 "$LUMIVA_BIN" --desktop >"$E2E_TMP/second.log" 2>&1) || SECOND_STATUS=$?
  [ "$SECOND_STATUS" -eq 0 ] || e2e_fail "$1: the second start ended with status $SECOND_STATUS"
  [ ! -s "$E2E_TMP/second.log" ] || e2e_fail "$1: the second start said $(cat "$E2E_TMP/second.log")"
}

# Fails unless the first Lumiva's window is shown, the active one and the topmost one, and the only Lumiva.
expect_in_front() {
  local i
  for i in $(seq 40); do [ "$(xdotool getactivewindow 2>/dev/null)" = "$WIN" ] && break; sleep 0.05; done
  [ "$(xdotool getactivewindow 2>/dev/null)" = "$WIN" ] || e2e_fail "$1: Lumiva's window is not the active one"
  xwininfo -id "$WIN" | grep -q 'Map State: IsViewable' || e2e_fail "$1: Lumiva's window is not shown"
  local top
  top=$(xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*, //; s/.*# //')
  [ $((top)) -eq "$WIN" ] || e2e_fail "$1: Lumiva's window is not on top ($top)"
  [ "$(xdotool search --onlyvisible --name '^Lumiva$' | wc -l)" -eq 1 ] || e2e_fail "$1: more than one Lumiva window"
}

# Another program's window over the middle of Lumiva's, with the focus.
cover() {
  xmessage -geometry 300x200+500+400 -buttons '' peitto >/dev/null 2>&1 &
  COVER_PID=$!
  local i
  for i in $(seq 100); do
    COVER=$(xdotool search --onlyvisible --class Xmessage 2>/dev/null | head -1) && [ -n "$COVER" ] &&
      [ "$(xdotool getactivewindow 2>/dev/null)" = "$COVER" ] && return 0
    sleep 0.05
  done
  e2e_fail "the covering window did not come up"
}

e2e_start_lumiva --desktop
FIRST_PID=$LUMIVA_PID
before=$(data_state)

# Minimised to the task bar.
xdotool windowminimize "$WIN"
for i in $(seq 100); do xwininfo -id "$WIN" | grep -q IsUnMapped && break; sleep 0.05; done
second_start minimised
expect_in_front minimised

# Under another window that has the focus: the screen then shows Lumiva's black field where that window was.
cover
second_start covered
expect_in_front covered
sleep 0.3
e2e_shot covered
e2e_expect_pixel 650 500 000000
kill "$COVER_PID"

# Asking for the launch power: the dialog's own loop answers the second start.
e2e_popup 900 700
e2e_menu_choose 2  # "Laukaisuvoima..."
e2e_wait_windows 2
cover
second_start "in a dialog"
[ "$(xdotool search --onlyvisible --pid "$FIRST_PID" | wc -l)" -eq 2 ] || e2e_fail "the dialog did not stay open"
dialog=$(xdotool search --onlyvisible --pid "$FIRST_PID" | grep -vx "$WIN")
for i in $(seq 40); do [ "$(xdotool getactivewindow 2>/dev/null)" = "$dialog" ] && break; sleep 0.05; done
[ "$(xdotool getactivewindow 2>/dev/null)" = "$dialog" ] || e2e_fail "the dialog does not have the focus"
kill "$COVER_PID"
# Looked at before the answer, whose change the autosave writes within a second.
[ "$(data_state)" = "$before" ] || e2e_fail "a hand-over changed the data folder: $(data_state)"
e2e_key ctrl+a
xdotool type --delay 40 7
e2e_key Return
e2e_wait_windows 1

# A first Lumiva that does not answer: the second waits for it a while, then starts with a window of its own.
# It keeps its world apart: two Lumivas that write one folder's world are the concern of another case.
kill -STOP "$FIRST_PID"
(cd "$E2E_WORK" && XDG_DATA_HOME="$E2E_TMP/data-of-the-second" exec "$LUMIVA_BIN" --desktop \
  >"$E2E_TMP/second.log" 2>&1) &
SECOND_PID=$!
second_window=
for i in $(seq 300); do
  second_window=$(xdotool search --onlyvisible --pid "$SECOND_PID" 2>/dev/null | head -1) && [ -n "$second_window" ] && break
  kill -0 "$SECOND_PID" 2>/dev/null || e2e_fail "the second start ended beside a stopped Lumiva"
  sleep 0.05
done
[ -n "$second_window" ] || e2e_fail "no window of its own for the second start beside a stopped Lumiva"
kill -CONT "$FIRST_PID"
kill -TERM "$SECOND_PID"
wait "$SECOND_PID" 2>/dev/null || true
kill -0 "$FIRST_PID" 2>/dev/null || e2e_fail "the first Lumiva did not survive"
# Woken, the first one still answers the call it was sent while stopped and comes to the front; a popup
# opened before that would close as the window is activated.
for i in $(seq 100); do [ "$(xdotool getactivewindow 2>/dev/null)" = "$WIN" ] && break; sleep 0.05; done
sleep 0.5
e2e_lopeta
e2e_wait_exit 5
[ "$LUMIVA_STATUS" -eq 0 ] || e2e_fail "the first Lumiva ended with status $LUMIVA_STATUS"
e2e_done
