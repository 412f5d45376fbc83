#!/usr/bin/env bash
# Processor time during a flight, beside a QTimer widget at 25 frames a second, from outside: Xvfb at SIZE
# (default 1280x1024) with openbox; Lumiva launches a slow flight (power 1, angle 0: a pixel a frame, a
# repaint every frame), with the path off and then, in a new start, on (J before the launch); each time the
# reference (timer_reference --maximised --quiet, a maximised window whose precise 40 ms QTimer moves a
# square a pixel) runs beside it, and both are read over the same SECONDS (default 20): the processor time
# of all their threads (the scheduler's count in /proc/PID/task/*/schedstat) against the wall clock. Also Lumiva's resident memory at the end of each span, whose
# difference is what the path costs.
# Usage: bench/flight/cpu.sh BUILD_DIR [SIZE [SECONDS]]   (BUILD_DIR configured with -DLUMIVA_BENCH=ON)
set -euo pipefail
build=$(realpath "${1:?usage: cpu.sh BUILD_DIR [SIZE [SECONDS]]}")
export E2E_SCREEN=${2:-1280x1024}
seconds=${3:-20}
[ "$seconds" -ge 1 ] && [ "$seconds" -le 30 ] || { echo "SECONDS must be from 1 to 30" >&2; exit 2; }
export LUMIVA_BIN="$build/toolkit/qt/lumiva"
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../../tests/e2e/lib.sh"
source "$here/pacing.sh"
source "$here/../cputime.sh"
e2e_setup
REFERENCE_PID=
trap '[ -n "$REFERENCE_PID" ] && kill "$REFERENCE_PID" 2>/dev/null; e2e_cleanup' EXIT
rss_kb() { awk '/^VmRSS:/ { print $2 }' "/proc/$1/status"; }
share() { awk -v c="$1" -v t="$2" 'BEGIN { printf "%.3f", 100 * c / t }'; }

for path in off on; do
  rm -f "$E2E_WORK/settinkit.dat"
  e2e_start_lumiva
  [ "$path" = on ] && e2e_key j
  launch_slow_flight
  "$build/bench/flight/timer_reference" --maximised --quiet >/dev/null 2>&1 &
  REFERENCE_PID=$!
  sleep 1.5
  l0=$(cpu_ns "$LUMIVA_PID"); r0=$(cpu_ns "$REFERENCE_PID"); t0=$(now_ns)
  sleep "$seconds"
  l1=$(cpu_ns "$LUMIVA_PID"); r1=$(cpu_ns "$REFERENCE_PID"); t1=$(now_ns)
  rss=$(rss_kb "$LUMIVA_PID")
  kill "$REFERENCE_PID"; wait "$REFERENCE_PID" 2>/dev/null || true
  REFERENCE_PID=
  kill "$LUMIVA_PID"; wait "$LUMIVA_PID" 2>/dev/null || true
  LUMIVA_PID=
  l=$(share $((l1 - l0)) $((t1 - t0))) r=$(share $((r1 - r0)) $((t1 - t0)))
  echo "= cpu_path_${path}_$E2E_SCREEN $l $r $rss"
  echo "$E2E_SCREEN, path $path: lumiva $l % of a core, QTimer widget $r %, over $seconds s; lumiva's resident memory $rss kB"
done
