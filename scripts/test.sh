#!/usr/bin/env bash
# Sets everything up and runs every test: the logic under AddressSanitizer and UndefinedBehaviorSanitizer,
# the world-file fuzzer, then the real program's widget and end-to-end tests.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh test

jobs=$(nproc)

# Every build here fails on a compiler warning; a user's build only shows it.
cmake -S . -B build/sanitize -DLUMIVA_GUI=OFF -DLUMIVA_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug -DLUMIVA_WERROR=ON
cmake --build build/sanitize -j "$jobs"
ctest --test-dir build/sanitize --output-on-failure -j "$jobs"

scripts/fuzz.sh 30

# clang warns about other things than gcc: the whole program and its tests are built with it too.
cmake -S . -B build/clang -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Release -DLUMIVA_WERROR=ON
cmake --build build/clang -j "$jobs"

cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DLUMIVA_WERROR=ON
cmake --build build/release -j "$jobs"
ctest --test-dir build/release --output-on-failure -j "$jobs"
