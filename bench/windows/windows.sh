#!/usr/bin/env bash
# lumiva.exe under Wine against an empty Win32 window under Wine, in the same run, in Xvfb with openbox:
# start-up to a visible window, idle resident memory, the share of a core during a flight, and the frame
# intervals. Usage: bench/windows/windows.sh BUILD_DIR [RUNS] [SECONDS]
#   BUILD_DIR: a Windows build (cmake/mingw-w64-x86_64.cmake) configured with -DLUMIVA_BENCH=ON.
#
# - Start-up: from the start of `wine` to the window's being on screen, polled every 10 ms; the median and
#   range of RUNS starts (default 7) of each after one warm-up start, with the Wine server already running.
# - Memory: VmRSS of the program's process, 3 s after its start.
# - CPU: the run time of the program's threads (schedstat, in nanoseconds) over SECONDS (default 20) of a
#   flight at power 1 (one pixel a frame, every frame repainted), against the empty window repainting a
#   square of the satellite's size on the same frame schedule (origin + n/25 s) with the same timer; the
#   Wine server's share beside each.
# - Frame intervals: the paints stamped by paint_probe (the program with a watcher on its window) and by the
#   empty window over those same spans.
set -euo pipefail
build=$(realpath "${1:?usage: windows.sh BUILD_DIR [RUNS] [SECONDS]}")
runs=${2:-7}
seconds=${3:-20}
here=$(cd "$(dirname "$0")" && pwd)
export WINEPREFIX=${WINEPREFIX:-$build/wineprefix}
export LUMIVA_EXE="$build/bench/windows/paint_probe.exe"
empty="$build/bench/windows/empty_window.exe"
source "$here/../../tests/e2e/windows/lib.sh"
source "$here/../flight/pacing.sh"
win_setup
# A new prefix's server is still up after wineboot, and a second one cannot start beside it to stay.
if [ ! -d "$WINEPREFIX/drive_c" ]; then
  wineboot -i
  wineserver -w
fi
wineserver -p
# Nanoseconds that the threads of process PID have run: the clock ticks of utime and stime are 10 ms, a
# twentieth of what the flight costs in 20 s.
cpu_ns() { cat "/proc/$1/task/"*/schedstat | awk '{ ns += $1 } END { printf "%d\n", ns }'; }
rss_mb() { awk '/VmRSS/ { printf "%.1f", $2 / 1024 }' "/proc/$1/status"; }
# The Wine server of this prefix, among those of other prefixes.
wineserver_pid() {
  local p
  for p in $(pgrep wineserver); do
    tr '\0' '\n' <"/proc/$p/environ" 2>/dev/null | grep -qx "WINEPREFIX=$WINEPREFIX" && { echo "$p"; return; }
  done
}

# Starts EXE in the work folder with its stamps in LOG, with OPTIONS; waits until a window titled TITLE is
# on screen. PROGRAM_PID is the process, STARTUP_MS the milliseconds until the window showed.
start_and_time() {
  local exe=$1 title=$2 log=$3 t0 t1
  rm -f "$E2E_WORK/settinkit.dat"
  t0=$(now_ns)
  (cd "$E2E_WORK" && exec wine "$exe" "${@:4}" >"$log" 2>&1) &
  PROGRAM_PID=$!
  until xdotool search --onlyvisible --name "^$title\$" >/dev/null 2>&1; do
    if ! kill -0 "$PROGRAM_PID" 2>/dev/null; then
      local status=0
      wait "$PROGRAM_PID" || status=$?
      echo "windows.sh: $exe ended at start with status $status: $(cat "$log")" >&2
      exit 1
    fi
    sleep 0.01
  done
  t1=$(now_ns)
  STARTUP_MS=$(((t1 - t0) / 1000000))
}

stop() { kill "$PROGRAM_PID" 2>/dev/null || true; wait "$PROGRAM_PID" 2>/dev/null || true; sleep 0.5; }
median() { sort -n | awk '{ v[NR] = $1 } END { printf "median %s (%s to %s) over %d", v[int((NR + 1) / 2)], v[1], v[NR], NR }'; }

for what in lumiva empty; do
  exe=$LUMIVA_EXE title=Lumiva options=()
  [ "$what" = empty ] && exe=$empty title=Tyhjä options=(--idle)
  times=()
  for i in $(seq 0 "$runs"); do
    start_and_time "$exe" "$title" "$E2E_TMP/$what.log" "${options[@]}"
    [ "$i" -eq 0 ] || times+=("$STARTUP_MS")
    [ "$i" -eq "$runs" ] && { sleep 3; memory=$(rss_mb "$PROGRAM_PID"); }
    stop
  done
  echo "$what: start-up to a visible window, ms: $(printf '%s\n' "${times[@]}" | median) starts; idle resident memory ${memory} MB"
done

# Prints the share of one core that PID used over S seconds, with the Wine server's beside it.
cpu_over() {
  local pid=$1 s=$2 server c0 c1 w0 w1 t0 t1
  server=$(wineserver_pid)
  [ -n "$server" ] || { echo "windows.sh: no Wine server of $WINEPREFIX" >&2; exit 1; }
  c0=$(cpu_ns "$pid"); w0=$(cpu_ns "$server"); t0=$(now_ns)
  sleep "$s"
  c1=$(cpu_ns "$pid"); w1=$(cpu_ns "$server"); t1=$(now_ns)
  awk -v c=$((c1 - c0)) -v w=$((w1 - w0)) -v t=$((t1 - t0)) \
    'BEGIN { printf "%.3f %% of a core (the Wine server %.3f %%)", 100 * c / t, 100 * w / t }'
}

# The stamps LOG gained while CPU was measured, as intervals.
measured_intervals() {
  awk -v from="$2" -v to="$3" '$1 == "paint" { n++; if (n > from && n <= to) { if (last) printf "%.3f\n", ($2 - last) / 1e6; last = $2 } }' "$1" | sort -n
}
stamps() { grep -c '^paint' "$1" || true; }

rm -f "$E2E_WORK/settinkit.dat"
e2e_start_lumiva
PROGRAM_PID=$LUMIVA_PID
launch_slow_flight
from=$(stamps "$E2E_TMP/lumiva.log")
echo "lumiva, flying: $(cpu_over "$PROGRAM_PID" "$seconds")"
to=$(stamps "$E2E_TMP/lumiva.log")
measured_intervals "$E2E_TMP/lumiva.log" "$from" "$to" | interval_summary "lumiva, frame intervals"
stop
LUMIVA_PID=

start_and_time "$empty" Tyhjä "$E2E_TMP/empty-frames.log"
sleep 2
from=$(stamps "$E2E_TMP/empty-frames.log")
echo "empty window, 25 repaints a second: $(cpu_over "$PROGRAM_PID" "$seconds")"
to=$(stamps "$E2E_TMP/empty-frames.log")
measured_intervals "$E2E_TMP/empty-frames.log" "$from" "$to" | interval_summary "empty window, frame intervals"
stop
