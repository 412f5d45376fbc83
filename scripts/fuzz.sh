#!/usr/bin/env bash
# Fuzzes the world-file reader for SECONDS under AddressSanitizer and UndefinedBehaviorSanitizer.
# Any crash, hang or runaway allocation fails; the fuzzer's own output goes to build/fuzz/fuzz.log.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:?usage: scripts/fuzz.sh SECONDS}
build=build/fuzz
log=$build/fuzz.log
mkdir -p "$build"

if ! { cmake -S . -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
         -DLUMIVA_FUZZ=ON -DLUMIVA_SANITIZE=ON -DLUMIVA_GUI=OFF -DLUMIVA_TESTS=OFF &&
       cmake --build "$build" -j "$(nproc)" --target world_reader_fuzz; } >"$build/build.log" 2>&1; then
  echo "fuzz: building the fuzzer failed" >&2
  tail -n 30 "$build/build.log" >&2
  exit 1
fi

# New inputs go to a scratch corpus; the committed seeds are only read.
work=$build/corpus
artifacts=$build/artifacts
mkdir -p "$work" "$artifacts"

status=0
"$build/fuzz/world_reader_fuzz" "$work" fuzz/corpus \
  -max_total_time="$seconds" -timeout=5 -rss_limit_mb=1024 -malloc_limit_mb=256 -max_len=4096 \
  -artifact_prefix="$artifacts/" -print_final_stats=1 >"$log" 2>&1 || status=$?

if [ "$status" -ne 0 ]; then
  echo "fuzz: the world reader failed (exit $status); see $log and $artifacts/" >&2
  # The report's head names the fault and its stack; the tail names the input that caused it.
  awk '/ERROR|runtime error|deadly signal/ {found = 1} found && shown++ < 30' "$log" >&2
  tail -n 4 "$log" >&2
  exit 1
fi
runs=$(awk '/stat::number_of_executed_units:/ {print $2}' "$log")
echo "fuzz: world reader, ${seconds} s, ${runs:-?} inputs, no failures"
