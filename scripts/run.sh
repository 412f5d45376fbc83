#!/usr/bin/env bash
# Sets everything up, builds Lumiva in Release and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh run
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release
cmake --build build/release -j "$(nproc)" --target lumiva
exec build/release/app/lumiva
