# End-to-end helpers: the real Lumiva in a real X server (Xvfb with openbox, which maximising needs),
# driven with xdotool and checked through screenshots and files. A case sources this file, calls
# e2e_setup, drives the program, and ends with e2e_done. Coordinates are client-area pixels.
set -euo pipefail

: "${LUMIVA_BIN:?LUMIVA_BIN names the lumiva binary}"
E2E_NAME=$(basename "$0" .sh)

e2e_fail() {
  echo "FAIL [$E2E_NAME]: $*" >&2
  if [ -n "${E2E_TMP:-}" ] && [ -s "$E2E_TMP/lumiva.log" ]; then
    echo "  the program said:" >&2
    tail -n 20 "$E2E_TMP/lumiva.log" | sed 's/^/    /' >&2
  fi
  if [ -n "${LAST_SHOT:-}" ] && [ -f "$LAST_SHOT" ]; then
    mkdir -p "${E2E_KEEP:-/tmp}/lumiva-e2e-failures"
    cp "$LAST_SHOT" "${E2E_KEEP:-/tmp}/lumiva-e2e-failures/$E2E_NAME-$(basename "$LAST_SHOT")"
    echo "  last screenshot kept in ${E2E_KEEP:-/tmp}/lumiva-e2e-failures/" >&2
  fi
  exit 1
}

e2e_cleanup() {
  [ -n "${LUMIVA_PID:-}" ] && kill "$LUMIVA_PID" 2>/dev/null || true
  [ -n "${WM_PID:-}" ] && kill "$WM_PID" 2>/dev/null || true
  [ -n "${XVFB_PID:-}" ] && kill "$XVFB_PID" 2>/dev/null || true
  wait 2>/dev/null || true
  [ -n "${E2E_TMP:-}" ] && rm -rf "$E2E_TMP"
}

# Runs the rest of the case again on a session bus of its own; call it first, before e2e_setup.
e2e_own_session_bus() {
  [ -n "${E2E_SESSION_BUS:-}" ] || E2E_SESSION_BUS=1 exec dbus-run-session -- bash "$0" "$@"
}

# Starts a private X server and window manager; E2E_TMP is a scratch folder, E2E_WORK the program's
# current directory. The screen is 1280 x 1024 unless E2E_SCREEN gives another size (WIDTHxHEIGHT).
e2e_setup() {
  E2E_TMP=$(mktemp -d /tmp/lumiva-e2e.XXXXXX)
  trap e2e_cleanup EXIT
  E2E_WORK="$E2E_TMP/work"
  mkdir -p "$E2E_WORK" "$E2E_TMP/xdg" "$E2E_TMP/config"
  chmod 700 "$E2E_TMP/xdg"
  export XDG_RUNTIME_DIR="$E2E_TMP/xdg" XDG_CONFIG_HOME="$E2E_TMP/config" HOME="$E2E_TMP"
  unset QT_QPA_PLATFORM WAYLAND_DISPLAY
  # The caller's session bus may have a Lumiva of its own on it; a case that needs a bus brings its own.
  [ -n "${E2E_SESSION_BUS:-}" ] || unset DBUS_SESSION_BUS_ADDRESS
  exec 3>"$E2E_TMP/display"
  Xvfb -displayfd 3 -screen 0 "${E2E_SCREEN:-1280x1024}x24" -nolisten tcp >"$E2E_TMP/xvfb.log" 2>&1 &
  XVFB_PID=$!
  local i
  # The number is whole once its line has ended.
  for i in $(seq 200); do [ "$(wc -l <"$E2E_TMP/display")" -ge 1 ] && break; sleep 0.05; done
  exec 3>&-
  [ "$(wc -l <"$E2E_TMP/display")" -ge 1 ] || e2e_fail "Xvfb did not start: $(cat "$E2E_TMP/xvfb.log")"
  export DISPLAY=":$(head -1 "$E2E_TMP/display")"
  openbox >"$E2E_TMP/openbox.log" 2>&1 &
  WM_PID=$!
  # A window mapped before the window manager runs is never maximised: wait for it, however loaded the
  # machine is. A window manager that gave up at once (on a busy machine it can lose its first connection)
  # is started again.
  local until=$((SECONDS + 30)) restarts=0
  until xdotool search --class openbox >/dev/null 2>&1; do
    [ "$SECONDS" -lt "$until" ] || e2e_fail "openbox did not start: $(cat "$E2E_TMP/openbox.log")"
    if ! kill -0 "$WM_PID" 2>/dev/null && [ "$restarts" -lt 3 ]; then
      restarts=$((restarts + 1))
      openbox >>"$E2E_TMP/openbox.log" 2>&1 &
      WM_PID=$!
    fi
    sleep 0.05
  done
  sleep 0.2
}

# Starts Lumiva in E2E_WORK, with ARGS if given, and waits until its window is maximised and painted.
# A background job starts with SIGINT ignored; the program gets it back with its default action, as a
# program started from a terminal has it.
e2e_start_lumiva() {
  (cd "$E2E_WORK" && exec env --default-signal=INT "$LUMIVA_BIN" "$@" >"$E2E_TMP/lumiva.log" 2>&1) &
  LUMIVA_PID=$!
  e2e_wait_window
}

# Waits until the window of the Lumiva whose process is LUMIVA_PID is maximised and painted. With no
# LUMIVA_PID (started by another program, as a desktop starts it), any Lumiva's window will do, and
# LUMIVA_PID becomes that window's process.
e2e_wait_window() {
  local width=0 until=$((SECONDS + 30))
  while [ "$SECONDS" -lt "$until" ]; do
    for WIN in $(xdotool search --onlyvisible --name '^Lumiva$' 2>/dev/null); do
      width=$(xwininfo -id "$WIN" | awk '/Width:/ {print $2}')
      [ "$width" -gt 1000 ] && break 2
    done
    [ -z "${LUMIVA_PID:-}" ] || kill -0 "$LUMIVA_PID" 2>/dev/null ||
      e2e_fail "lumiva exited at start: $(cat "$E2E_TMP/lumiva.log")"
    sleep 0.05
  done
  [ "$width" -gt 1000 ] || e2e_fail "no maximised Lumiva window"
  [ -n "${LUMIVA_PID:-}" ] || LUMIVA_PID=$(xdotool getwindowpid "$WIN")
  ORIGIN_X=$(xwininfo -id "$WIN" | awk '/Absolute upper-left X:/ {print $4}')
  ORIGIN_Y=$(xwininfo -id "$WIN" | awk '/Absolute upper-left Y:/ {print $4}')
  CLIENT_W=$width
  CLIENT_H=$(xwininfo -id "$WIN" | awk '/Height:/ {print $2}')
  sleep 0.3
}

# Starts another Lumiva in E2E_WORK beside the first, logging to E2E_TMP/NAME.log, and waits for its
# maximised window: OTHER_PID and OTHER_WIN.
e2e_start_other() {
  (cd "$E2E_WORK" && exec env --default-signal=INT "$LUMIVA_BIN" >"$E2E_TMP/$1.log" 2>&1) &
  OTHER_PID=$!
  local until=$((SECONDS + 30)) w
  while [ "$SECONDS" -lt "$until" ]; do
    for w in $(xdotool search --all --onlyvisible --pid "$OTHER_PID" --name '^Lumiva$' 2>/dev/null); do
      if [ "$(xwininfo -id "$w" | awk '/Width:/ {print $2}')" -gt 1000 ]; then OTHER_WIN=$w; sleep 0.3; return; fi
    done
    kill -0 "$OTHER_PID" 2>/dev/null || e2e_fail "the other Lumiva exited at start: $(cat "$E2E_TMP/$1.log")"
    sleep 0.05
  done
  e2e_fail "the other Lumiva shows no maximised window"
}

# Waits up to 5 s until the Lumiva of PID shows COUNT visible windows.
e2e_wait_windows_of() {
  local i
  for i in $(seq 100); do
    [ "$(xdotool search --onlyvisible --pid "$1" 2>/dev/null | wc -l)" -eq "$2" ] && return 0
    sleep 0.05
  done
  e2e_fail "Lumiva $1 does not show $2 windows"
}

# Takes a screenshot of the whole screen into LAST_SHOT.
e2e_shot() {
  LAST_SHOT="$E2E_TMP/${1:-shot}.png"
  import -window root "$LAST_SHOT"
}

# Prints the colour of client pixel X Y in the last screenshot as RRGGBB.
e2e_pixel() {
  convert "$LAST_SHOT" -format "%[hex:p{$((ORIGIN_X + $1)),$((ORIGIN_Y + $2))}]" info:
}

# Fails unless client pixel X Y of the last screenshot is RRGGBB, each channel within TOLERANCE (default 0).
e2e_expect_pixel() {
  local x=$1 y=$2 want=$3 tolerance=${4:-0} got
  got=$(e2e_pixel "$x" "$y")
  local c
  for c in 0 2 4; do
    local g=$((16#${got:$c:2})) w=$((16#${want:$c:2}))
    [ $((g > w ? g - w : w - g)) -le "$tolerance" ] || e2e_fail "pixel $x,$y is $got, expected $want${4:+ ±$tolerance}"
  done
}

# Takes screenshots (named NAME) until client pixel X Y is RRGGBB, for up to 5 s: for what the program does
# after it has answered, as with a world handed over by another start.
e2e_wait_pixel() {
  local i got
  for i in $(seq 25); do
    e2e_shot "${4:-waited}"
    got=$(e2e_pixel "$1" "$2")
    [ "${got,,}" = "${3,,}" ] && return 0
    sleep 0.2
  done
  e2e_fail "pixel $1,$2 is $(e2e_pixel "$1" "$2"), not $3, after 5 s"
}

# Fails when client pixel X Y of the last screenshot is black.
e2e_expect_not_black() {
  [ "$(e2e_pixel "$1" "$2")" != 000000 ] || e2e_fail "pixel $1,$2 is black${3:+: $3}"
}

# Prints a checksum of a client rectangle X Y W H of the last screenshot, to compare two screenshots.
e2e_region_sum() {
  convert "$LAST_SHOT" -crop "$3x$4+$((ORIGIN_X + $1))+$((ORIGIN_Y + $2))" +repage rgb:- | md5sum | cut -d' ' -f1
}

e2e_move() { xdotool mousemove $((ORIGIN_X + $1)) $((ORIGIN_Y + $2)); sleep 0.1; }
e2e_click() { e2e_move "$1" "$2"; xdotool click "${3:-1}"; sleep 0.2; }
e2e_double_click() { e2e_move "$1" "$2"; xdotool click --repeat 2 --delay 60 1; sleep 0.2; }
e2e_key() { xdotool key --delay 40 "$@"; sleep 0.2; }

# Drags with the left button from X1 Y1 to X2 Y2 in small steps.
e2e_drag() {
  local x1=$1 y1=$2 x2=$3 y2=$4 steps=${5:-8} i
  e2e_move "$x1" "$y1"
  xdotool mousedown 1
  for i in $(seq "$steps"); do
    xdotool mousemove $((ORIGIN_X + x1 + (x2 - x1) * i / steps)) $((ORIGIN_Y + y1 + (y2 - y1) * i / steps))
    sleep 0.03
  done
  xdotool mouseup 1
  sleep 0.2
}

# Opens the popup menu with a right click at X Y.
e2e_popup() { e2e_click "$1" "$2" 3; sleep 0.2; }

# Chooses the Nth enabled item of the open popup with the keyboard (1 is "Käynnissä").
e2e_menu_choose() {
  local keys=() i
  for i in $(seq "$1"); do keys+=(Down); done
  e2e_key "${keys[@]}" Return
}

# Sets the launch power to N through "Laukaisuvoima...", from a popup opened at 900 700.
e2e_launch_power() {
  e2e_popup 900 700
  e2e_menu_choose 2
  sleep 0.3
  e2e_key ctrl+a
  xdotool type --delay 40 "$1"
  e2e_key Return
}

# Chooses "Lopeta", the last item, from a popup opened at X Y.
e2e_lopeta() {
  local shown
  shown=$(xdotool search --onlyvisible --pid "$LUMIVA_PID" 2>/dev/null | wc -l)
  e2e_popup "${1:-900}" "${2:-700}"
  # A program that was just busy (stopped, or loaded) may open its popup late: keys sent before it is
  # there would go to the window instead.
  local until=$((SECONDS + 10))
  until [ "$(xdotool search --onlyvisible --pid "$LUMIVA_PID" 2>/dev/null | wc -l)" -gt "$shown" ]; do
    [ "$SECONDS" -lt "$until" ] || e2e_fail "the popup did not open"
    sleep 0.05
  done
  e2e_key Up Return
}

# Waits up to SECONDS (default 5) for Lumiva to end; its exit status is then in LUMIVA_STATUS.
e2e_wait_exit() {
  local i
  for i in $(seq $((${1:-5} * 20))); do
    kill -0 "$LUMIVA_PID" 2>/dev/null || {
      LUMIVA_STATUS=0
      wait "$LUMIVA_PID" 2>/dev/null || LUMIVA_STATUS=$?
      LUMIVA_PID=
      return 0
    }
    sleep 0.05
  done
  e2e_fail "lumiva did not end"
}

# Waits up to 5 s until Lumiva shows COUNT visible windows: 2 while a dialog or the popup is open.
e2e_wait_windows() { e2e_wait_windows_of "$LUMIVA_PID" "$1"; }

# Writes to FILE a world of 53 bytes: planet 0 where it is designed and a green planet of 100 x 100 at
# 700, 400 (its centre at 750, 450, where the designed world is black), launch power 5.
e2e_green_world() {
  local format="" value bits
  for value in 1 312 240 55 55 $((0x800000)) 700 400 100 100 $((0xff00)) 5 0; do
    for bits in 0 8 16 24; do format+=$(printf '\\x%02x' $(((value >> bits) & 255))); done
  done
  # shellcheck disable=SC2059  # the bytes are the format
  printf "$format\\x00" >"$1"
}

# Prints the text of the message box that Lumiva shows beside its window: a click into it, Ctrl+A, Ctrl+C.
e2e_dialog_text() {
  local box="" w x y width height
  for w in $(xdotool search --onlyvisible --pid "$LUMIVA_PID"); do [ "$w" != "$WIN" ] && box=$w; done
  [ -n "$box" ] || e2e_fail "no message box beside the window"
  read -r x y width height < <(xwininfo -id "$box" |
    awk '/Absolute upper-left X:/ {x=$4} /Absolute upper-left Y:/ {y=$4} /Width:/ {w=$2} /Height:/ {h=$2}
         END {print x, y, w, h}')
  xdotool mousemove $((x + width / 2)) $((y + height / 3)) click 1
  sleep 0.2
  e2e_key ctrl+a ctrl+c
  timeout 5 xclip -selection clipboard -o 2>&1 || true
}

# Types NAME into the open file dialog and confirms it; waits until the dialog has closed.
e2e_choose_file() {
  xdotool type --delay 20 "$1"
  e2e_key Return
  e2e_wait_windows 1
}

# Saves the world to FILE with "Tallenna kenttä...", the seventh enabled item of a popup over empty space.
e2e_save_as() {
  e2e_popup 900 700
  e2e_menu_choose 7
  e2e_wait_windows 2
  e2e_choose_file "$1"
  # The dialog is gone from the screen a moment before the program writes the file.
  local tries=0
  while [ ! -s "$1" ] && [ $tries -lt 50 ]; do sleep 0.1; tries=$((tries + 1)); done
  [ -s "$1" ] || e2e_fail "Tallenna kenttä... wrote nothing to $1"
}

# Writes a world file FILE of the planets given, each as "LEFT TOP WIDTH HEIGHT COLOUR" (planet 0 first),
# at launch power 0 and angle 0, the Earth not pulling.
e2e_write_world() {
  local file=$1
  shift
  python3 - "$file" "$@" <<'PY'
import struct, sys
planets = [[int(v, 0) for v in p.split()] for p in sys.argv[2:]]
data = struct.pack("<i", len(planets) - 1)
for p in planets:
    data += struct.pack("<iiiiI", *p)
data += struct.pack("<ifB", 0, 0.0, 0)
open(sys.argv[1], "wb").write(data)
PY
}

# Checks a start that was given a world file whose planet is green at 750, 450. Without WARNING the world
# is opened, Ctrl+Z takes it back to black and Ctrl+Y brings it again; with one, the message box (its text
# printed by TEXT_COMMAND) names the file as NAME followed by WARNING, and once it is answered the world of
# the last run (green too) stays, which no Ctrl+Z takes away.
e2e_expect_given_world() {
  local warning=$1 name=$2 text_command=$3 shown
  if [ -z "$warning" ]; then
    [ "$(xdotool search --onlyvisible --pid "$LUMIVA_PID" | wc -l)" -eq 1 ] || e2e_fail "$name: a dialog came up"
    e2e_given_world_is opened 00ff00
    e2e_key ctrl+z
    e2e_given_world_is undone 000000
    e2e_key ctrl+y
    e2e_given_world_is redone 00ff00
  else
    e2e_wait_windows 2
    shown=$($text_command)
    grep -qF "Tiedostoa \"$name\"$warning" <<<"$shown" || e2e_fail "$name: the warning says: $shown"
    e2e_key Return
    e2e_wait_windows 1
    e2e_given_world_is restored 00ff00
    e2e_key ctrl+z
    e2e_given_world_is not-undone 00ff00
  fi
}

# A shot named NAME with the pointer out of the way, so that the marker outlines nothing, and the colour
# COLOUR at 750, 450 in it.
e2e_given_world_is() {
  e2e_move 1200 950
  e2e_shot "$1"
  e2e_expect_pixel 750 450 "$2"
}

e2e_done() { echo "PASS [$E2E_NAME]"; }
