#!/usr/bin/env bash
# Start-up timed from outside: window_watch starts the program and waits on the X server's own reports
# for its window (Xvfb 1280 x 1024 with openbox). For RUNS rounds (default 15, after one warm-up round)
# Lumiva at a first start (no world kept: the line of the first start shows), Lumiva with a world restored
# (an example world as the autosave), and the empty maximised Qt window, in turns. Prints the medians and
# ranges of the time from the fork to the window's first frame at its maximised size, and how many files
# each opened before that frame and in its first two seconds (strace -f, successful opens only).
# Usage: bench/app/startup.sh BUILD_DIR [RUNS]   (BUILD_DIR configured with -DLUMIVA_BENCH=ON)
set -euo pipefail
build=$(realpath "${1:?usage: startup.sh BUILD_DIR [RUNS]}")
runs=${2:-15}
here=$(cd "$(dirname "$0")" && pwd)
export LUMIVA_BIN="$build/toolkit/qt/lumiva"
source "$here/../../tests/e2e/lib.sh"
e2e_setup
watch="$build/bench/app/window_watch"
empty="$build/bench/app/empty_window"
world="$here/../../examples/worlds/1-kiertorata.dat"

# Prepares E2E_WORK for MODE (first, restored) and prints the program to start.
prepare() {
  rm -f "$E2E_WORK/settinkit.dat"
  case "$1" in
    restored) cp "$world" "$E2E_WORK/settinkit.dat"; echo "$LUMIVA_BIN" ;;
    first) echo "$LUMIVA_BIN" ;;
    empty) echo "$empty" ;;
  esac
}
stats() { sort -n | awk '{ v[NR] = $1 } END { printf "%.1f %.1f %.1f\n", v[int((NR + 1) / 2)], v[1], v[NR] }'; }

declare -A times
for i in $(seq 0 "$runs"); do
  for mode in first restored empty; do
    program=$(prepare "$mode")
    ms=$(cd "$E2E_WORK" && "$watch" -- "$program" 2>/dev/null | awk '$1 == "first_frame" { print $2 }')
    [ -n "$ms" ] || e2e_fail "no first frame from $mode"
    [ "$i" -eq 0 ] || times[$mode]+="$ms "
  done
done
for mode in first restored empty; do
  program=$(prepare "$mode")
  at=$(cd "$E2E_WORK" && "$watch" --any-window --rss-after 2000 -- \
         strace -f -qq -ttt -e trace=openat,open -o "$E2E_TMP/opens" "$program" 2>/dev/null |
       awk '$1 == "first_frame_at" { print $2 }')
  before=$(grep -v ENOENT "$E2E_TMP/opens" | awk -v at="$at" '$2 < at' | grep -c open || true)
  files=$(grep -v ENOENT "$E2E_TMP/opens" | grep -c open || true)
  read -r median low high < <(printf '%s\n' ${times[$mode]} | stats)
  echo "= startup_$mode $median $low $high $before $files"
  echo "$mode: first frame $median ms (from $low to $high) over $runs starts; $before files opened before it, $files in the first two seconds"
done
