#!/usr/bin/env bash
# Fuzzes the world-file reader for SECONDS under AddressSanitizer and UndefinedBehaviorSanitizer.
# Any crash, hang or runaway allocation fails; the fuzzer's own output goes to build/fuzz/fuzz*.log.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:?usage: scripts/fuzz.sh SECONDS}
build=build/fuzz
mkdir -p "$build"

if ! { cmake -S . -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
         -DLUMIVA_FUZZ=ON -DLUMIVA_SANITIZE=ON -DLUMIVA_GUI=OFF -DLUMIVA_TESTS=OFF -DLUMIVA_WERROR=ON \
         -DCMAKE_UNITY_BUILD=ON &&
       cmake --build "$build" -j "$(nproc)" --target world_reader_fuzz; } >"$build/build.log" 2>&1; then
  echo "fuzz: building the fuzzer failed" >&2
  tail -n 30 "$build/build.log" >&2
  exit 1
fi

artifacts=$build/artifacts
mkdir -p "$artifacts"

# Runs the fuzzer for SECONDS on inputs up to MAX_LEN bytes, LOG its output, new inputs into a scratch
# corpus WORK; the seed folders after it are only read. Prints the number of inputs it ran.
fuzz() {
  local seconds=$1 max_len=$2 log=$3 work=$4 status=0
  shift 4
  mkdir -p "$work"
  "$build/fuzz/world_reader_fuzz" "$work" "$@" \
    -max_total_time="$seconds" -timeout=5 -rss_limit_mb=1024 -malloc_limit_mb=256 -max_len="$max_len" \
    -len_control=0 -artifact_prefix="$artifacts/" -print_final_stats=1 >"$log" 2>&1 || status=$?
  if [ "$status" -ne 0 ]; then
    echo "fuzz: the world reader failed (exit $status); see $log and $artifacts/" >&2
    # The report's head names the fault and its stack; the tail names the input that caused it.
    awk '/ERROR|runtime error|deadly signal/ {found = 1} found && shown++ < 30' "$log" >&2
    tail -n 4 "$log" >&2
    exit 1
  fi
  awk '/stat::number_of_executed_units:/ {print $2}' "$log"
}

# Seeds as large as a world gets, 32768 planets in 655,373 bytes, and the 655,393 bytes of a world with
# one planet more than a scene holds: mutating short inputs would take far longer than a run to grow one.
# Doubling a record fifteen times gives the 32768 records.
largest=655373
max_len=655393
seeds=$build/large-seeds
mkdir -p "$seeds"
printf '\x0a\x00\x00\x00\x14\x00\x00\x00\x05\x00\x00\x00\x07\x00\x00\x00\x80\x40\x20\x00' >"$seeds/records"
for _ in $(seq 15); do cat "$seeds/records" "$seeds/records" >"$seeds/twice" && mv "$seeds/twice" "$seeds/records"; done
tail_bytes='\x07\x00\x00\x00\x00\x00\x00\x3f\xff'  # launch power 7, angle 0.5, "Maa vaikuttaa" set
{ printf '\xff\x7f\x00\x00'; cat "$seeds/records"; printf "$tail_bytes"; } >"$seeds/largest-world"
head -c $((largest - 1)) "$seeds/largest-world" >"$seeds/one-byte-short"
{ printf '\x00\x80\x00\x00'; cat "$seeds/records"; head -c 20 "$seeds/records"; printf "$tail_bytes"; } \
  >"$seeds/one-planet-too-many"
rm "$seeds/records"
[ "$(stat -c %s "$seeds/largest-world")" -eq "$largest" ] && [ "$(stat -c %s "$seeds/one-planet-too-many")" -eq "$max_len" ] ||
  { echo "fuzz: the large seeds are not $largest and $max_len bytes" >&2; exit 1; }

# Two thirds of the time on short inputs, where mutations find new paths quickest; the rest from the
# largest world's size down.
large_seconds=$((seconds / 3))
small_runs=$(fuzz $((seconds - large_seconds)) 4096 "$build/fuzz.log" "$build/corpus" fuzz/corpus)
rm -rf "$build/corpus-large"  # large inputs pile up fast, and the seeds bring them back in a moment
large_runs=$(fuzz "$large_seconds" "$max_len" "$build/fuzz-large.log" "$build/corpus-large" "$seeds")
echo "fuzz: world reader, ${seconds} s, ${small_runs:-?} inputs up to 4096 bytes and ${large_runs:-?} up to" \
  "$max_len bytes, no failures"
