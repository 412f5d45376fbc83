#!/usr/bin/env bash
# A drag among 32767 planets in the real window under Xvfb (1280 x 1024) with openbox: the crowded world
# of the editing benchmarks is loaded as the autosave, a planet in the middle of the pile is pressed, and
# xdotool moves the pointer one pixel to and fro MOVES times (default 2000), 10 ms apart, so that every
# move is handled on its own. Prints the processor time (all threads, the scheduler's count in
# /proc/PID/task/*/schedstat) that Lumiva and the X server spent per move, over RUNS runs (default 3): the median and the range. With MODE hover
# no button is held and each move goes 20 pixels to and fro over the pile, so that the planet under the
# pointer, its marker and the pointer's shape change at every move.
# Usage: bench/editing/drag.sh BUILD_DIR [MOVES] [RUNS] [MODE]   (MODE drag, the default, or hover;
# BUILD_DIR configured with -DLUMIVA_BENCH=ON)
set -euo pipefail
build=$(realpath "${1:?usage: drag.sh BUILD_DIR [MOVES] [RUNS]}")
moves=${2:-2000}
runs=${3:-3}
mode=${4:-drag}
case "$mode" in drag) step=1 ;; hover) step=20 ;; *) echo "MODE is drag or hover" >&2; exit 2 ;; esac
export LUMIVA_BIN="$build/toolkit/qt/lumiva"
source "$(dirname "$0")/../../tests/e2e/lib.sh"
e2e_setup
source "$(dirname "$0")/../cputime.sh"
median() { sort -n | awk '{ v[NR] = $1 } END { printf "median %.3f (%.3f to %.3f)", v[int((NR + 1) / 2)], v[1], v[NR] }'; }

# One xdotool call for all the moves: a process per move would load the machine more than the moves do.
script=()
for i in $(seq "$moves"); do script+=(mousemove_relative -- $((i % 2 ? step : -step)) 0 sleep 0.01); done

lumiva=() xserver=()
for run in $(seq "$runs"); do
  read -r x y < <("$build/bench/editing/crowded_world" "$E2E_WORK/settinkit.dat")
  e2e_start_lumiva
  e2e_move "$x" "$y"
  [ "$mode" = drag ] && xdotool mousedown 1
  sleep 0.5
  l0=$(cpu_ns "$LUMIVA_PID"); x0=$(cpu_ns "$XVFB_PID")
  xdotool "${script[@]}"
  sleep 0.2
  l1=$(cpu_ns "$LUMIVA_PID"); x1=$(cpu_ns "$XVFB_PID")
  [ "$mode" = drag ] && xdotool mouseup 1
  kill "$LUMIVA_PID"
  wait "$LUMIVA_PID" 2>/dev/null || true
  LUMIVA_PID=
  lumiva+=("$(awk -v c=$((l1 - l0)) -v n="$moves" 'BEGIN { print c / 1e6 / n }')")
  xserver+=("$(awk -v c=$((x1 - x0)) -v n="$moves" 'BEGIN { print c / 1e6 / n }')")
done
echo "= ${mode}_ms $(printf '%s\n' "${lumiva[@]}" | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)], v[1], v[NR] }')"
echo "lumiva, ms of processor time per $mode move: $(printf '%s\n' "${lumiva[@]}" | median) over $runs runs of $moves moves"
echo "Xvfb, ms of processor time per move: $(printf '%s\n' "${xserver[@]}" | median)"
