#!/usr/bin/env bash
# Sets everything up and runs every test: the logic under AddressSanitizer and UndefinedBehaviorSanitizer,
# the world-file fuzzer, then the real program's widget and end-to-end tests.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh test

jobs=$(nproc)

cmake -S . -B build/sanitize -DLUMIVA_GUI=OFF -DLUMIVA_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug
cmake --build build/sanitize -j "$jobs"
ctest --test-dir build/sanitize --output-on-failure -j "$jobs"

scripts/fuzz.sh 30

cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release
cmake --build build/release -j "$jobs"
ctest --test-dir build/release --output-on-failure -j "$jobs"
