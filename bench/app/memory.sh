#!/usr/bin/env bash
# The idle window's resident memory at three screen sizes, beside an empty maximised Qt window at each:
# for every size its own Xvfb with openbox, then Lumiva (starting in an empty directory, so with the
# autosave's empty world) and the empty window started in turn RUNS times each (default 3), each read one
# second after its window is up. Prints the medians and their ratio.
# Usage: bench/app/memory.sh BUILD_DIR [RUNS]   (BUILD_DIR configured with -DLUMIVA_BENCH=ON)
set -euo pipefail
build=$(realpath "${1:?usage: memory.sh BUILD_DIR [RUNS]}")
runs=${2:-3}
here=$(dirname "$0")

# Resident memory of PID in kB.
rss_kb() { awk '/^VmRSS:/ { print $2 }' "/proc/$1/status"; }
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

for size in 1280x1024 1920x1080 3840x2160; do
  (
    export E2E_SCREEN=$size LUMIVA_BIN="$build/app/lumiva"
    source "$here/../../tests/e2e/lib.sh"
    e2e_setup
    lumiva=() empty=()
    for i in $(seq "$runs"); do
      for program in "$build/app/lumiva" "$build/bench/app/empty_window"; do
        rm -f "$E2E_WORK/settinkit.dat"
        LUMIVA_BIN=$program
        e2e_start_lumiva
        sleep 1
        kb=$(rss_kb "$LUMIVA_PID")
        kill "$LUMIVA_PID"
        wait "$LUMIVA_PID" 2>/dev/null || true
        LUMIVA_PID=
        if [ "$program" = "$build/app/lumiva" ]; then lumiva+=("$kb"); else empty+=("$kb"); fi
      done
    done
    l=$(printf '%s\n' "${lumiva[@]}" | median)
    e=$(printf '%s\n' "${empty[@]}" | median)
    awk -v s="$size" -v l="$l" -v e="$e" -v c="$CLIENT_W x $CLIENT_H" 'BEGIN {
      printf "%s (client %s): lumiva %.1f MB, empty Qt window %.1f MB, ratio %.2f\n", s, c, l / 1024, e / 1024, l / e }'
  )
done
