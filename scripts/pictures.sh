#!/usr/bin/env bash
# Draws the Earth picture with the program's own code, and the first start's line with the system's fonts,
# and keeps their pixels in the resources, which the window reads rather than draws. Run after changing
# earthPicture(), the line's text or its look, and commit the files: PicturesTest and HintPictureTest fail
# while the kept pixels differ from what the code draws.
set -euo pipefail
cd "$(dirname "$0")/.."
build=build/pictures
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DLUMIVA_TESTS=OFF >/dev/null
cmake --build "$build" --target earth_pixels hint_pixels -j "$(nproc)" >/dev/null
QT_QPA_PLATFORM=offscreen "$build/toolkit/qt/earth_pixels" toolkit/qt/pictures/earth.argb32
QT_QPA_PLATFORM=offscreen "$build/toolkit/qt/hint_pixels" toolkit/qt/pictures/hint.line
