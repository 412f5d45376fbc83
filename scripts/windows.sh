#!/usr/bin/env bash
# Lumiva for Windows, built here with Debian's MinGW-w64 and tested under Debian's Wine, headless in Xvfb,
# all of it in build/windows/: the logic's unit tests (the golden paths among them), the program lumiva.exe
# and its end-to-end cases, then the files people download.
#   windows.sh [JOBS] [--build-only]
# --build-only stops after the build, so that the test command can build beside its other steps and test
# later; the next run's build then finds nothing to do.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${1:-$(nproc)}
build_only=${2:-}
scripts/setup.sh test
out=build/windows

# Build: the logic, its unit tests and the program, once; any compiler warning fails it.
cmake -S . -B "$out" -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/mingw-w64-x86_64.cmake" -DCMAKE_BUILD_TYPE=Release \
      -DLUMIVA_GTEST_SOURCE=/usr/src/googletest -DLUMIVA_WERROR=ON -DCMAKE_UNITY_BUILD=ON
cmake --build "$out" -j "$jobs"
[ "$build_only" = --build-only ] && exit 0

# A fresh Wine prefix for the run, inside the build folder, shared by every test of it.
export WINEPREFIX="$PWD/$out/wineprefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
rm -rf "$WINEPREFIX"
trap 'wineserver -k 2>/dev/null || true' EXIT

# The unit tests in one X server; the end-to-end cases each bring their own, one after another.
xvfb-run -a -s "-screen 0 1280x1024x24" bash -c '
  wineboot -i
  wineserver -p  # stays between the tests rather than starting anew for each
  ctest --test-dir "$1" --output-on-failure -j "$2" -L unit
' windows-unit-tests "$out" "$jobs"
ctest --test-dir "$out" --output-on-failure -L e2e
wineserver -k 2>/dev/null || true
trap - EXIT

# The files people download, made from that program and tried in a Wine prefix of their own.
scripts/windows-downloads.sh "$out" "$jobs"
