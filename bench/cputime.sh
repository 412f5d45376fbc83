# Shared by the benchmarks that read a program's processor time from outside. Source it.

# The processor time PID's live threads have had, in nanoseconds (the scheduler's own count, finer than
# the clock ticks of /proc/PID/stat).
cpu_ns() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{ s += $1 } END { printf "%d\n", s }'; }
