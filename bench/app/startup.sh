#!/usr/bin/env bash
# Start-up to the first painted frame, and the idle window's resident memory, of the real window under
# Xvfb with openbox: the median and range of RUNS starts (default 15) after one warm-up start.
# Usage: bench/app/startup.sh BUILD_DIR [RUNS]   (BUILD_DIR configured with -DLUMIVA_BENCH=ON)
set -euo pipefail
build=$(realpath "${1:?usage: startup.sh BUILD_DIR [RUNS]}")
runs=${2:-15}
export LUMIVA_BIN="$build/bench/app/startup_probe"
source "$(dirname "$0")/../../tests/e2e/lib.sh"
e2e_setup

results=()
for i in $(seq 0 "$runs"); do
  rm -f "$E2E_WORK/settinkit.dat"
  line=$(cd "$E2E_WORK" && "$LUMIVA_BIN" "$(date +%s%N)" 2>/dev/null)
  [ "$i" -eq 0 ] || results+=("$line")
done
median() { sort -n | awk '{ v[NR] = $1 } END { printf "median %.1f (min %.1f, max %.1f) over %d starts", v[int((NR + 1) / 2)], v[1], v[NR], NR }'; }
echo "first painted frame, ms: $(printf '%s\n' "${results[@]}" | awk '{ print $2 }' | median)"
echo "idle resident memory, MB: $(printf '%s\n' "${results[@]}" | awk '{ print $4 / 1024 }' | median)"
