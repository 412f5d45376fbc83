#!/usr/bin/env bash
# A drag among 32767 planets in the real window under Xvfb (1280 x 1024) with openbox: the crowded world
# of the editing benchmarks is loaded as the autosave, a planet in the middle of the pile is pressed, and
# xdotool moves the pointer one pixel to and fro MOVES times (default 2000), 10 ms apart, so that every
# move is handled on its own. Prints the processor time, utime + stime from /proc/PID/stat, that Lumiva
# and the X server spent per move, over RUNS runs (default 3): the median and the range.
# Usage: bench/editing/drag.sh BUILD_DIR [MOVES] [RUNS]   (BUILD_DIR configured with -DLUMIVA_BENCH=ON)
set -euo pipefail
build=$(realpath "${1:?usage: drag.sh BUILD_DIR [MOVES] [RUNS]}")
moves=${2:-2000}
runs=${3:-3}
export LUMIVA_BIN="$build/app/lumiva"
source "$(dirname "$0")/../../tests/e2e/lib.sh"
e2e_setup
ticks=$(getconf CLK_TCK)
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
median() { sort -n | awk '{ v[NR] = $1 } END { printf "median %.3f (%.3f to %.3f)", v[int((NR + 1) / 2)], v[1], v[NR] }'; }

# One xdotool call for all the moves: a process per move would load the machine more than the moves do.
script=()
for i in $(seq "$moves"); do script+=(mousemove_relative -- $((i % 2 ? 1 : -1)) 0 sleep 0.01); done

lumiva=() xserver=()
for run in $(seq "$runs"); do
  read -r x y < <("$build/bench/editing/crowded_world" "$E2E_WORK/settinkit.dat")
  e2e_start_lumiva
  e2e_move "$x" "$y"
  xdotool mousedown 1
  sleep 0.5
  l0=$(cpu_ticks "$LUMIVA_PID"); x0=$(cpu_ticks "$XVFB_PID")
  xdotool "${script[@]}"
  sleep 0.2
  l1=$(cpu_ticks "$LUMIVA_PID"); x1=$(cpu_ticks "$XVFB_PID")
  xdotool mouseup 1
  kill "$LUMIVA_PID"
  wait "$LUMIVA_PID" 2>/dev/null || true
  LUMIVA_PID=
  lumiva+=("$(awk -v c=$((l1 - l0)) -v hz="$ticks" -v n="$moves" 'BEGIN { print 1000 * c / hz / n }')")
  xserver+=("$(awk -v c=$((x1 - x0)) -v hz="$ticks" -v n="$moves" 'BEGIN { print 1000 * c / hz / n }')")
done
echo "lumiva, ms of processor time per move: $(printf '%s\n' "${lumiva[@]}" | median) over $runs runs of $moves moves"
echo "Xvfb, ms of processor time per move: $(printf '%s\n' "${xserver[@]}" | median)"
