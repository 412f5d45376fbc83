#!/usr/bin/env bash
# Sets everything up, builds Lumiva in Release and starts it in the caller's current directory, where a
# program started from a terminal keeps its world.
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
"$repo/scripts/setup.sh" run
cmake -S "$repo" -B "$repo/build/release" -DCMAKE_BUILD_TYPE=Release
cmake --build "$repo/build/release" -j "$(nproc)" --target lumiva
exec "$repo/build/release/app/lumiva" "$@"
