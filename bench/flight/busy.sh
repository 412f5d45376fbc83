#!/usr/bin/env bash
# A flight on a busy machine, beside a plain Qt window whose precise QTimer at 40 ms moves a square, both
# in one X server (Xvfb with openbox) and measured over the same SECONDS (default 20) while stress-ng keeps
# every core the script may use busy, with WORKERS busy processes in all (default one a core): for each,
# the frames painted and the median and percentiles of the intervals between them.
# Usage: taskset -c CORES bench/flight/busy.sh BUILD_DIR [SECONDS [WORKERS]]   (BUILD_DIR configured with
# -DLUMIVA_BENCH=ON). The X server, both programs and the load all run on CORES, so the machine's other
# cores are left alone.
set -euo pipefail
build=$(realpath "${1:?usage: busy.sh BUILD_DIR [SECONDS [WORKERS]]}")
seconds=${2:-20}
workers=${3:-$(nproc)}
# Beyond that the flight would end inside the measured span.
[ "$seconds" -ge 1 ] && [ "$seconds" -le 30 ] || { echo "SECONDS must be from 1 to 30" >&2; exit 2; }
command -v stress-ng >/dev/null || { echo "busy.sh needs stress-ng (scripts/setup.sh test)" >&2; exit 2; }
export LUMIVA_BIN="$build/bench/flight/flight_probe"
source "$(dirname "$0")/../../tests/e2e/lib.sh"
source "$(dirname "$0")/pacing.sh"
e2e_setup
REFERENCE_PID= STRESS_PID=
trap '[ -n "$STRESS_PID" ] && kill "$STRESS_PID" 2>/dev/null; [ -n "$REFERENCE_PID" ] && kill "$REFERENCE_PID" 2>/dev/null; e2e_cleanup' EXIT

e2e_start_lumiva
launch_slow_flight
"$build/bench/flight/timer_reference" >"$E2E_TMP/reference.log" 2>&1 &
REFERENCE_PID=$!
stress-ng --cpu "$workers" --timeout $((seconds + 10))s --quiet &
STRESS_PID=$!
sleep 2
from=$(now_ns)
sleep "$seconds"
to=$(now_ns)
kill "$STRESS_PID" "$REFERENCE_PID" 2>/dev/null || true
wait "$STRESS_PID" "$REFERENCE_PID" 2>/dev/null || true
STRESS_PID= REFERENCE_PID=
e2e_lopeta
e2e_wait_exit 5

echo "$(nproc) cores kept busy by $workers stress-ng workers; $seconds s"
paint_intervals "$E2E_TMP/lumiva.log" "$from" "$to" >"$E2E_TMP/lumiva.intervals"
paint_intervals "$E2E_TMP/reference.log" "$from" "$to" >"$E2E_TMP/reference.intervals"
interval_summary "lumiva flying" <"$E2E_TMP/lumiva.intervals"
[ -s "$E2E_TMP/reference.log" ] && grep -v "^paint" "$E2E_TMP/reference.log" >&2 || true
interval_summary "QTimer at 40 ms" <"$E2E_TMP/reference.intervals"
p99() { awk '{ v[NR] = $1 } END { print v[int(NR * 0.99)] }' "$1"; }
echo "= busy_p99 $(p99 "$E2E_TMP/lumiva.intervals") $(p99 "$E2E_TMP/reference.intervals")"
