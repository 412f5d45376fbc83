# Shared by the flight benchmarks: a slow flight launched in the real window, and the frame intervals read
# from the paint stamps ("paint NS" lines) that flight_probe and timer_reference print. Source it after
# tests/e2e/lib.sh.

now_ns() { date +%s%N; }

# Launches with power 1 at angle 0 and "Maa vaikuttaa" clear: the satellite steps one pixel a frame for
# 917 frames (37 s) and repaints every frame.
launch_slow_flight() {
  e2e_popup 900 700
  e2e_menu_choose 2
  sleep 0.3
  e2e_key ctrl+a
  xdotool type --delay 40 1
  e2e_key Return
  e2e_move 900 700
  sleep 1
  e2e_double_click 900 700
  sleep 1
}

# Prints, sorted, the intervals in milliseconds between the paints that LOG stamps from FROM to TO (ns).
paint_intervals() {
  awk -v from="$2" -v to="$3" '$1 == "paint" && $2 >= from && $2 <= to {
         if (last) printf "%.3f\n", ($2 - last) / 1e6; last = $2 }' "$1" | sort -n
}

# Reads sorted intervals and prints their count, median and percentiles, prefixed by NAME.
interval_summary() {
  awk -v name="$1" '{ v[NR] = $1; if ($1 >= 38 && $1 <= 42) within++ }
    END {
      if (NR == 0) { printf "%s: no paints\n", name; exit 1 }
      printf "%s: %d frames; intervals, ms: median %.3f, min %.2f, 1st percentile %.2f, 5th percentile %.3f, 95th percentile %.3f, 99th percentile %.2f, max %.2f; %.1f%% within 2 ms of 40 ms\n",
             name, NR + 1, v[int((NR + 1) / 2)], v[1], v[int(NR * 0.01) + 1], v[int(NR * 0.05) + 1],
             v[int(NR * 0.95)], v[int(NR * 0.99)], v[NR], 100 * within / NR
    }'
}
