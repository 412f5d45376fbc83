#!/usr/bin/env bash
# Writes every example world in examples/worlds/ anew from its description in examples/descriptions/,
# with the build's own make_example: run it after changing a description, and commit both.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DCMAKE_UNITY_BUILD=ON > /dev/null
cmake --build build/release -j 4 --target make_example > /dev/null
for description in examples/descriptions/*.txt; do
  name=$(basename "$description" .txt)
  build/release/examples/make_example "$description" "examples/worlds/$name.dat"
done
