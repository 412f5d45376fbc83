#!/usr/bin/env bash
# Sets everything up and runs every test: the logic under AddressSanitizer and UndefinedBehaviorSanitizer
# (in clang's build of everything), then under ThreadSanitizer, the world-file fuzzer, then the real
# program's widget and end-to-end tests; the Windows program, its tests and its downloads under Wine; and
# the logic built for arm64, under qemu.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh test

jobs=$(nproc)

# Two steps run beside the rest from the start, at the lowest priority, on the cores that the rest leaves idle
# while it waits on its windows, its X servers and Wine: the logic for arm64 under qemu, and the Windows
# program's build (its tests come after the Linux program's). Each runs in a session of its own, to be ended
# as a group; on Linux a session is a scheduling group of its own as well, whose niceness is what weighs
# against the rest, so it is set there too.
lowest() {
  exec setsid --wait bash -c 'echo 19 >/proc/self/autogroup 2>/dev/null || true; exec nice -n 19 "$@"' lowest "$@"
}
mkdir -p build
lowest scripts/test-arm64.sh "$(( jobs >= 4 ? jobs / 4 : 1 ))" > build/arm64.log 2>&1 &
arm64=$!
lowest scripts/windows.sh "$jobs" --build-only > build/windows-build.log 2>&1 &
windows_build=$!
trap 'kill -- "-$arm64" 2>/dev/null || true; kill -- "-$windows_build" 2>/dev/null || true' EXIT

# Every build here fails on a compiler warning; a user's build only shows it. The builds compile the sources
# in batches (a unity build, as scripts/run.sh does), which reads the Qt and googletest headers once a batch
# instead of once a file; the ThreadSanitizer build and the install test's build compile every file on its
# own, so that a file that leans on what another file of its batch includes is still found.
# The logic under AddressSanitizer and UndefinedBehaviorSanitizer, built with clang, which warns about other
# things than gcc: the whole program, its tests and its benchmarks are built there, so that what the
# benchmarks build keeps building, and the logic's unit tests run (through the scripted fake toolkit).
cmake -S . -B build/sanitize -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug -DLUMIVA_SANITIZE=ON \
      -DLUMIVA_GUI=ON -DLUMIVA_TESTS=ON -DLUMIVA_BENCH=ON -DLUMIVA_WERROR=ON -DCMAKE_UNITY_BUILD=ON
cmake --build build/sanitize -j "$jobs"
ctest --test-dir build/sanitize --output-on-failure -j "$jobs" -L unit

# The autosave's writer thread and the window's thread under ThreadSanitizer: the logic's unit tests alone,
# which run no Qt (Qt's own threads are not instrumented, and would only speak of themselves).
cmake -S . -B build/tsan -DLUMIVA_GUI=OFF -DLUMIVA_TSAN=ON -DCMAKE_BUILD_TYPE=Debug -DLUMIVA_WERROR=ON \
      -DCMAKE_UNITY_BUILD=OFF
cmake --build build/tsan -j "$jobs"
ctest --test-dir build/tsan --output-on-failure -j "$jobs"

scripts/fuzz.sh 30

# scripts/run.sh shares this folder and may have made it without the tests.
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DCMAKE_UNITY_BUILD=ON -DLUMIVA_WERROR=ON -DLUMIVA_TESTS=ON
cmake --build build/release -j "$jobs"
ctest --test-dir build/release --output-on-failure -j "$jobs"

# The Windows program, its tests and its downloads, built with MinGW-w64 and tried under Wine.
wait "$windows_build" || { cat build/windows-build.log; echo "test.sh: the Windows build failed" >&2; exit 1; }
scripts/windows.sh "$jobs"

wait "$arm64" || { cat build/arm64.log; echo "test.sh: the arm64 tests failed" >&2; exit 1; }
trap - EXIT
grep -E "tests passed" build/arm64.log
