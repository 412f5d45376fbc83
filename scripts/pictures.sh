#!/usr/bin/env bash
# Draws the Earth picture with the program's own code, and the first start's line with the system's fonts,
# reads the icon theme's PNGs, and keeps their pixels in the resources, which the window reads rather than
# draws or decodes. Run after changing earthPicture(), the line's text or its look, or the icons
# (scripts/icons.sh), and commit the files: PicturesTest and HintPictureTest fail while the kept pixels
# differ from what the code draws or the PNGs hold.
set -euo pipefail
cd "$(dirname "$0")/.."
build=build/pictures
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DLUMIVA_TESTS=OFF >/dev/null
# The icon's pixels first: the program's library, which the other two link, holds them.
cmake --build "$build" --target icon_pixels -j "$(nproc)" >/dev/null
mkdir -p toolkit/qt/pictures/icon
for png in desktop/icons/*x*/apps/io.github.lumiva.Lumiva.png; do
  size=${png#desktop/icons/}
  "$build/toolkit/qt/icon_pixels" "$png" "toolkit/qt/pictures/icon/${size%%x*}.argb32"
done
cmake --build "$build" --target earth_pixels hint_pixels -j "$(nproc)" >/dev/null
QT_QPA_PLATFORM=offscreen "$build/toolkit/qt/earth_pixels" toolkit/qt/pictures/earth.argb32
QT_QPA_PLATFORM=offscreen "$build/toolkit/qt/hint_pixels" toolkit/qt/pictures/hint.line
