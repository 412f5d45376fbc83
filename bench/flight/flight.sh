#!/usr/bin/env bash
# A flight in the real window under Xvfb with openbox: the share of one core that Lumiva uses while it
# flies (and that the X server uses drawing it), and the median and spread of the frame intervals.
# Usage: bench/flight/flight.sh BUILD_DIR [SECONDS]   (BUILD_DIR configured with -DLUMIVA_BENCH=ON)
#
# Both runs launch with power 1 at angle 0 and "Maa vaikuttaa" clear: the satellite steps one pixel a
# frame for 917 frames (37 s) and repaints every frame. The measured span starts a second after launch.
# - CPU: the real `lumiva`; utime + stime from /proc/PID/stat over SECONDS (default 20) of flight, against
#   the wall clock. The same for the idle window beforehand, for comparison.
# - Frame intervals: `flight_probe`, the same program with a watcher that stamps each paint of the window;
#   each frame moves the satellite, so the intervals between paints are the frame intervals on screen.
set -euo pipefail
build=$(realpath "${1:?usage: flight.sh BUILD_DIR [SECONDS]}")
seconds=${2:-20}
# Beyond that the flight would end inside the measured span, and idle time would pass for flying time.
[ "$seconds" -ge 1 ] && [ "$seconds" -le 35 ] || { echo "SECONDS must be from 1 to 35" >&2; exit 2; }
export LUMIVA_BIN="$build/toolkit/qt/lumiva"
source "$(dirname "$0")/../../tests/e2e/lib.sh"
source "$(dirname "$0")/pacing.sh"
e2e_setup
ticks=$(getconf CLK_TCK)

# utime + stime of PID, in clock ticks.
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }

# Prints the share of one core, in percent, that PID used over the next S seconds.
cpu_share() {
  local pid=$1 s=$2 c0 c1 t0 t1
  c0=$(cpu_ticks "$pid"); t0=$(now_ns)
  sleep "$s"
  c1=$(cpu_ticks "$pid"); t1=$(now_ns)
  awk -v c=$((c1 - c0)) -v t=$((t1 - t0)) -v hz="$ticks" 'BEGIN { printf "%.2f", 100 * c / hz / (t / 1e9) }'
}

# --- CPU share of the real program ---
rm -f "$E2E_WORK/settinkit.dat"
e2e_start_lumiva
idle=$(cpu_share "$LUMIVA_PID" 5)
launch_slow_flight
xvfb0=$(cpu_ticks "$XVFB_PID")
flying=$(cpu_share "$LUMIVA_PID" "$seconds")
xvfb1=$(cpu_ticks "$XVFB_PID")
xserver=$(awk -v c=$((xvfb1 - xvfb0)) -v hz="$ticks" -v s="$seconds" 'BEGIN { printf "%.2f", 100 * c / hz / s }')
e2e_lopeta
e2e_wait_exit 5

# --- Frame intervals, from the probe's paint stamps ---
rm -f "$E2E_WORK/settinkit.dat"
LUMIVA_BIN="$build/bench/flight/flight_probe"
e2e_start_lumiva
launch_slow_flight
from=$(now_ns)
sleep "$seconds"
to=$(now_ns)
e2e_lopeta
e2e_wait_exit 5
intervals=$(paint_intervals "$E2E_TMP/lumiva.log" "$from" "$to")
[ -n "$intervals" ] || e2e_fail "no paints during the flight"

echo "lumiva, idle window: $idle % of one core"
echo "lumiva, flying at 25 frames a second: $flying % of one core over $seconds s"
echo "Xvfb while it flies: $xserver % of one core"
printf '%s\n' "$intervals" | interval_summary "frames in $seconds s"
