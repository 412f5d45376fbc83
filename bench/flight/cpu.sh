#!/usr/bin/env bash
# Processor time during a flight, beside a QTimer widget at 25 frames a second, from outside: Xvfb at SIZE
# (default 1280x1024) with openbox; Lumiva launches a slow flight (power 1, angle 0: a pixel a frame, a
# repaint every frame), with the path off and then, in a new start, on (J before the launch); each time the
# reference (timer_reference --maximised --quiet, a maximised window whose precise 40 ms QTimer moves a
# square a pixel) runs beside it in the same X server. The two are read in turns, in slices of 4 s up to
# SECONDS (default 20) each, the one not read stopped meanwhile (SIGSTOP): the processor time of all its
# threads (the scheduler's count in /proc/PID/task/*/schedstat) against the wall clock. Running together,
# the two would share the processor's caches, Qt's code above all, and the one whose frames came just
# after the other's would find them warm: the fixed phase between their timers, different in every run,
# would decide the ratio. Also Lumiva's resident memory at the end of each span, whose difference is what
# the path costs. With --control, a second QTimer widget takes Lumiva's place (started first, below the
# other), to show what the comparison gives two programs alike.
# Usage: bench/flight/cpu.sh BUILD_DIR [SIZE [SECONDS [--control]]]   (BUILD_DIR configured with -DLUMIVA_BENCH=ON)
set -euo pipefail
build=$(realpath "${1:?usage: cpu.sh BUILD_DIR [SIZE [SECONDS [--control]]]}")
export E2E_SCREEN=${2:-1280x1024}
seconds=${3:-20}
control=${4:-}
[ "$seconds" -ge 1 ] && [ "$seconds" -le 60 ] || { echo "SECONDS must be from 1 to 60" >&2; exit 2; }
export LUMIVA_BIN="$build/toolkit/qt/lumiva"
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../../tests/e2e/lib.sh"
source "$here/pacing.sh"
source "$here/../cputime.sh"
e2e_setup
MEASURED_PID= REFERENCE_PID=
end_both() {
  local pid
  for pid in $MEASURED_PID $REFERENCE_PID; do
    kill -CONT "$pid" 2>/dev/null
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null || true
  done
  MEASURED_PID= REFERENCE_PID= LUMIVA_PID=
}
trap 'end_both; e2e_cleanup' EXIT
rss_kb() { awk '/^VmRSS:/ { print $2 }' "/proc/$1/status"; }
share() { awk -v c="$1" -v t="$2" 'BEGIN { printf "%.3f", 100 * c / t }'; }
# Adds to the named sums the processor and wall time of PID over the next SLICE seconds, while STOPPED rests.
read_slice() {
  local pid=$1 stopped=$2 slice=$3 c0 t0
  kill -STOP "$stopped"
  sleep 0.3  # the stopped one's last frame is out of the X server
  c0=$(cpu_ns "$pid"); t0=$(now_ns)
  sleep "$slice"
  cpu=$((cpu + $(cpu_ns "$pid") - c0)) wall=$((wall + $(now_ns) - t0))
  kill -CONT "$stopped"
}

for path in off on; do
  rm -f "$E2E_WORK/settinkit.dat"
  if [ "$control" = --control ]; then
    "$build/bench/flight/timer_reference" --maximised --quiet >/dev/null 2>&1 &
    MEASURED_PID=$!
    sleep 1.5
  else
    e2e_start_lumiva
    MEASURED_PID=$LUMIVA_PID
    [ "$path" = on ] && e2e_key j
    launch_slow_flight
  fi
  "$build/bench/flight/timer_reference" --maximised --quiet >/dev/null 2>&1 &
  REFERENCE_PID=$!
  sleep 1.5
  lc=0 lw=0 rc=0 rw=0 left=$seconds
  while [ "$left" -gt 0 ]; do
    slice=$((left < 4 ? left : 4)) left=$((left - slice))
    cpu=$lc wall=$lw; read_slice "$MEASURED_PID" "$REFERENCE_PID" "$slice"; lc=$cpu lw=$wall
    cpu=$rc wall=$rw; read_slice "$REFERENCE_PID" "$MEASURED_PID" "$slice"; rc=$cpu rw=$wall
  done
  rss=$(rss_kb "$MEASURED_PID")
  end_both
  l=$(share "$lc" "$lw") r=$(share "$rc" "$rw")
  echo "= cpu_path_${path}_$E2E_SCREEN $l $r $rss"
  echo "$E2E_SCREEN, path $path: ${control:+(control: a second widget) }lumiva $l % of a core, QTimer widget $r %, each over $seconds s in turns of 4 s; lumiva's resident memory $rss kB"
done
