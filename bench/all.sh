#!/usr/bin/env bash
# Every measure of the program as the user meets it, taken from outside and beside its yardstick in the
# same runs, and one table of them with the ratios and the aims: start-up and idle memory against an empty
# maximised Qt window, the processor time of a flight against a QTimer widget at 25 frames a second, the
# path's memory, a drag and a hover among 32767 planets, and the frame intervals beside the QTimer on
# cores kept busy by three workers each. Builds what it needs in BUILD_DIR first.
# Usage: taskset -c CORES bench/all.sh BUILD_DIR [ROUNDS|table]   (ROUNDS of the busy-machine run, default 9)
# The busy-machine run loads every core the script may use: pin it to a few (four, say) with taskset.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${1:?usage: all.sh BUILD_DIR [ROUNDS|table]}
rounds=${2:-9}
if [ "$rounds" != table ]; then
  # Built as scripts/run.sh builds the program a user starts, its sources in batches.
  cmake -S "$here/.." -B "$build" -DCMAKE_BUILD_TYPE=Release -DCMAKE_UNITY_BUILD=ON -DLUMIVA_BENCH=ON -DLUMIVA_TESTS=OFF >/dev/null
  cmake --build "$build" -j "$(nproc)" --target lumiva empty_window window_watch timer_reference flight_probe \
    crowded_world >/dev/null
fi
build=$(realpath "$build")
# Every script's lines, the table's figures among them, kept beside the build; `all.sh BUILD_DIR table`
# prints the table of the last run again.
log="$build/bench.log"

run() { echo "--- $*" >&2; "$@" | tee -a "$log" | grep -v '^= ' >&2; }
if [ "$rounds" != table ]; then
  echo "= cores $(nproc)" >"$log"
  run "$here/app/startup.sh" "$build" 15
  run "$here/app/memory.sh" "$build" 3
  run "$here/flight/cpu.sh" "$build" 1280x1024 20
  run "$here/flight/cpu.sh" "$build" 3840x2160 20
  run "$here/editing/drag.sh" "$build" 1000 3 drag
  run "$here/editing/drag.sh" "$build" 1000 3 hover
  workers=$((3 * $(nproc)))
  for i in $(seq "$rounds"); do run "$here/flight/busy.sh" "$build" 20 "$workers"; done
fi

echo
awk '
  $1 == "=" && $2 == "busy_p99" { n++; lum[n] = $3; ref[n] = $4; d[n] = $3 - $4 }
  $1 == "=" { key = $2; $1 = ""; $2 = ""; value[key] = substr($0, 3) }
  function field(k, i,   f) { split(value[k], f, " "); return f[i] }
  function row(measure, reference, lumiva, ratio, aim) { printf "| %s | %s | %s | %s | %s |\n", measure, reference, lumiva, ratio, aim }
  function sort(a, m,   i, j, t) { for (i = 2; i <= m; i++) for (j = i; j > 1 && a[j - 1] > a[j]; j--) { t = a[j]; a[j] = a[j - 1]; a[j - 1] = t } }
  END {
    print "| Measure | Empty window / QTimer | Lumiva | Ratio | Aim |"
    print "|---|---|---|---|---|"
    e = field("startup_empty", 1)
    for (m = 1; m <= 2; m++) {
      mode = m == 1 ? "first" : "restored"
      l = field("startup_" mode, 1)
      row("Start-up to the first frame, " (m == 1 ? "first start" : "a world restored") " (median of 15)",
          sprintf("%.1f ms; %d files opened before it, %d in 2 s", e, field("startup_empty", 4), field("startup_empty", 5)),
          sprintf("%.1f ms (%.1f to %.1f); %d files before it, %d in 2 s", l, field("startup_" mode, 2), field("startup_" mode, 3),
                  field("startup_" mode, 4), field("startup_" mode, 5)),
          sprintf("%.2f", l / e), "<= 1.10")
    }
    for (m = 1; m <= 2; m++) {
      mode = m == 1 ? "first" : "restored"
      for (s = 1; s <= 3; s++) {
        size = s == 1 ? "1280x1024" : s == 2 ? "1920x1080" : "3840x2160"
        l = field("rss_" mode "_" size, 1); e = field("rss_" mode "_" size, 2)
        row("Idle RSS, " (m == 1 ? "first start (line shown)" : "a world restored") ", " size,
            sprintf("%.1f MB", e / 1024), sprintf("%.1f MB", l / 1024), sprintf("%.3f", l / e), m == 1 ? "<= 1.10" : "<= 1.05")
      }
    }
    for (s = 1; s <= 2; s++) {
      size = s == 1 ? "1280x1024" : "3840x2160"
      for (pi = 1; pi <= 2; pi++) {
        path = pi == 1 ? "off" : "on"
        k = "cpu_path_" path "_" size
        row("CPU during a flight, path " path ", " size, sprintf("%.2f %% of a core", field(k, 2)),
            sprintf("%.2f %%", field(k, 1)), sprintf("%.2f", field(k, 1) / field(k, 2)), pi == 1 ? "<= 1.10" : "<= 1.15")
      }
      row("Memory of the path, " size, "-", sprintf("%+d kB", field("cpu_path_on_" size, 3) - field("cpu_path_off_" size, 3)), "-", "<= 4 MB")
    }
    row("A drag among 32767 planets, CPU a move (median of 3 runs of 1000)", "-",
        sprintf("%.3f ms (%.3f to %.3f)", field("drag_ms", 1), field("drag_ms", 2), field("drag_ms", 3)), "-", "< 0.8 ms")
    row("A hover move among them, CPU a move", "-",
        sprintf("%.3f ms (%.3f to %.3f)", field("hover_ms", 1), field("hover_ms", 2), field("hover_ms", 3)), "-", "< 0.8 ms")
    if (n > 0) {
      worse = 0
      for (i = 1; i <= n; i++) { worse += d[i] > 0; dd[i] = d[i]; ll[i] = lum[i]; rr[i] = ref[i] }
      sort(dd, n); sort(ll, n); sort(rr, n)
      mid = int((n + 1) / 2)
      row(sprintf("Frame interval p99, 3 busy workers a core on %d cores (%d runs)", field("cores", 1), n),
          sprintf("%.2f to %.2f ms, median %.2f", rr[1], rr[n], rr[mid]),
          sprintf("%.2f to %.2f ms, median %.2f; worse in %d of %d", ll[1], ll[n], ll[mid], worse, n),
          sprintf("median difference %+.2f ms", dd[mid]), "no worse than the QTimer in the median")
    }
  }' "$log"
