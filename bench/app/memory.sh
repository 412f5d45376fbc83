#!/usr/bin/env bash
# The idle window's resident memory at three screen sizes, beside an empty maximised Qt window at each: for
# every size its own Xvfb with openbox, then Lumiva at a first start (no world kept, so the first start's
# line shows), Lumiva with a world restored (an example world as the autosave) and the empty window,
# started in turns RUNS times each (default 3) by window_watch, which reads VmRSS a second after the first
# frame. Prints the medians and their ratios.
# Usage: bench/app/memory.sh BUILD_DIR [RUNS]   (BUILD_DIR configured with -DLUMIVA_BENCH=ON)
set -euo pipefail
build=$(realpath "${1:?usage: memory.sh BUILD_DIR [RUNS]}")
runs=${2:-3}
here=$(cd "$(dirname "$0")" && pwd)
watch="$build/bench/app/window_watch"
world="$here/../../examples/worlds/1-kiertorata.dat"
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

for size in 1280x1024 1920x1080 3840x2160; do
  (
    export E2E_SCREEN=$size LUMIVA_BIN="$build/toolkit/qt/lumiva"
    source "$here/../../tests/e2e/lib.sh"
    e2e_setup
    declare -A kb
    for i in $(seq "$runs"); do
      for mode in first restored empty; do
        rm -f "$E2E_WORK/settinkit.dat"
        program=$LUMIVA_BIN
        [ "$mode" = restored ] && cp "$world" "$E2E_WORK/settinkit.dat"
        [ "$mode" = empty ] && program="$build/bench/app/empty_window"
        rss=$(cd "$E2E_WORK" && "$watch" --rss-after 1000 -- "$program" 2>/dev/null | awk '$1 == "rss_kb" { print $2 }')
        [ -n "$rss" ] || e2e_fail "no memory read from $mode"
        kb[$mode]+="$rss "
      done
    done
    e=$(printf '%s\n' ${kb[empty]} | median)
    for mode in first restored; do
      l=$(printf '%s\n' ${kb[$mode]} | median)
      echo "= rss_${mode}_$size $l $e"
      awk -v s="$size" -v m="$mode" -v l="$l" -v e="$e" 'BEGIN {
        printf "%s, %s: lumiva %.1f MB, empty Qt window %.1f MB, ratio %.3f\n", s, m, l / 1024, e / 1024, l / e }'
    done
  )
done
