#!/usr/bin/env bash
# Sets everything up and runs every test: the logic under AddressSanitizer and UndefinedBehaviorSanitizer,
# then under ThreadSanitizer, the world-file fuzzer, then the real program's widget and end-to-end tests;
# the Windows program, its tests and its downloads under Wine; and the logic built for arm64, under qemu.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh test

jobs=$(nproc)

# The logic for arm64, under qemu: beside the rest where the machine has cores to spare, after it otherwise.
arm64=""
if [ "$jobs" -ge 4 ]; then
  mkdir -p build
  setsid --wait scripts/test-arm64.sh "$((jobs / 4))" > build/arm64.log 2>&1 &
  arm64=$!
  trap 'kill -- "-$arm64" 2>/dev/null || true' EXIT
fi

# Every build here fails on a compiler warning; a user's build only shows it.
cmake -S . -B build/sanitize -DLUMIVA_GUI=OFF -DLUMIVA_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug -DLUMIVA_WERROR=ON
cmake --build build/sanitize -j "$jobs"
ctest --test-dir build/sanitize --output-on-failure -j "$jobs"

# The autosave's writer thread and the window's thread under ThreadSanitizer: the logic's unit tests alone,
# which run no Qt (Qt's own threads are not instrumented, and would only speak of themselves).
cmake -S . -B build/tsan -DLUMIVA_GUI=OFF -DLUMIVA_TSAN=ON -DCMAKE_BUILD_TYPE=Debug -DLUMIVA_WERROR=ON
cmake --build build/tsan -j "$jobs"
ctest --test-dir build/tsan --output-on-failure -j "$jobs"

scripts/fuzz.sh 30

# clang warns about other things than gcc: the whole program, its tests and its benchmarks are built with it
# too, so that what the benchmarks build keeps building.
cmake -S . -B build/clang -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Release -DLUMIVA_WERROR=ON -DLUMIVA_BENCH=ON
cmake --build build/clang -j "$jobs"

# scripts/run.sh shares this folder and may have made it without the tests.
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DLUMIVA_WERROR=ON -DLUMIVA_TESTS=ON
cmake --build build/release -j "$jobs"
ctest --test-dir build/release --output-on-failure -j "$jobs"

# The Windows program, its tests and its downloads, built with MinGW-w64 and tried under Wine.
scripts/windows.sh "$jobs"

if [ -n "$arm64" ]; then
  wait "$arm64" || { cat build/arm64.log; echo "test.sh: the arm64 tests failed" >&2; exit 1; }
  trap - EXIT
  grep -E "tests passed" build/arm64.log
else
  scripts/test-arm64.sh "$jobs"
fi
