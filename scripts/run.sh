#!/usr/bin/env bash
# Sets everything up, builds Lumiva in Release and starts it in the caller's current directory, where a
# program started from a terminal keeps its world.
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
"$repo/scripts/setup.sh" run
# Running needs neither the tests nor their tools. The test command shares this folder and asks for its
# tests again each time, so leaving them out here loses nothing there.
build="$repo/build/release"
# The sources are compiled in batches of several files (a unity build): each batch reads the Qt headers once,
# which is most of the work, so the build takes less than half the time.
cmake -S "$repo" -B "$build" -DCMAKE_BUILD_TYPE=Release -DCMAKE_UNITY_BUILD=ON -DLUMIVA_TESTS=OFF
cmake --build "$build" -j "$(nproc)" --target lumiva
exec "$build/toolkit/qt/lumiva" "$@"
