#!/usr/bin/env bash
# Builds Lumiva's logic (scene, flight, editing, persistence, the window's logic and the fake toolkit)
# and its unit tests for arm64 with Debian's cross compiler, googletest from Debian's sources with them,
# and runs the tests, the golden paths included, under qemu's user-mode emulator.
#   test-arm64.sh [JOBS]
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${1:-$(nproc)}

cmake -S . -B build/arm64 -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/aarch64-linux-gnu.cmake" -DLUMIVA_GUI=OFF \
      -DLUMIVA_GTEST_SOURCE=/usr/src/googletest -DCMAKE_BUILD_TYPE=Release -DCMAKE_UNITY_BUILD=ON
cmake --build build/arm64 -j "$jobs"
ctest --test-dir build/arm64 --output-on-failure -j "$jobs"
