#!/usr/bin/env bash
# Compares builds on a flight's processor time: runs cpu.sh (the slow flight beside the QTimer widget, path
# off and on) ROUNDS times on each BUILD_DIR in turns, so that the machine's changing load falls on every
# build alike, and prints each run's ratio to the widget of the same run, then each build's median ratio.
# A single run's yardstick varies by a fifth on a shared machine, and its ratio still by a tenth; only
# ratios of the same run and their medians over rounds in turns compare builds.
# Usage: taskset -c CORES bench/flight/cpu-turns.sh ROUNDS SIZE BUILD_DIR...   (each configured with
# -DLUMIVA_BENCH=ON, lumiva and timer_reference built)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
rounds=${1:?usage: cpu-turns.sh ROUNDS SIZE BUILD_DIR...}
size=${2:?usage: cpu-turns.sh ROUNDS SIZE BUILD_DIR...}
shift 2
[ "$#" -ge 1 ] || { echo "name at least one BUILD_DIR" >&2; exit 2; }
lines=$(mktemp)
trap 'rm -f "$lines"' EXIT
for round in $(seq "$rounds"); do
  for build in "$@"; do
    # cpu.sh's "= cpu_path_PATH_SIZE LUMIVA% WIDGET% RSS" lines, with the build and the round before them.
    "$here/cpu.sh" "$build" "$size" 20 2>/dev/null | awk -v b="$build" -v r="$round" '$1 == "=" {
        split($2, k, "_"); printf "%s %s %s %s %s %.3f\n", b, r, k[3], $3, $4, $3 / $4 }' | tee -a "$lines"
  done
done
echo "build, path: median ratio to the QTimer widget over $rounds rounds (lowest to highest)"
sort -k1,1 -k3,3 -k6,6n "$lines" | awk '
  function flush() { if (n) printf "%s, path %s: %.3f (%.3f to %.3f)\n", key1, key2, (v[int((n + 1) / 2)] + v[int(n / 2) + 1]) / 2, v[1], v[n] }
  { if ($1 != key1 || $3 != key2) { flush(); n = 0; key1 = $1; key2 = $3 } v[++n] = $6 }
  END { flush() }'
