#!/usr/bin/env bash
# Draws the Earth picture with the program's own code and keeps its pixels in the resources, which the
# window reads at start-up. Run after changing earthPicture() and commit the file: PicturesTest fails while
# the kept pixels differ from what the code draws.
set -euo pipefail
cd "$(dirname "$0")/.."
build=build/pictures
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DLUMIVA_TESTS=OFF >/dev/null
cmake --build "$build" --target earth_pixels -j "$(nproc)" >/dev/null
QT_QPA_PLATFORM=offscreen "$build/toolkit/qt/earth_pixels" toolkit/qt/pictures/earth.argb32
