#!/usr/bin/env bash
# Renders the icon's PNG sizes from its SVG into the hicolor tree beside it. Run after changing the SVG and
# commit the PNGs: the build and the install take them as they are.
set -euo pipefail
cd "$(dirname "$0")/.."
icons=${1:-desktop/icons}
id=io.github.lumiva.Lumiva
for size in 16 22 24 32 48 64 128 256; do
  mkdir -p "$icons/${size}x${size}/apps"
  rsvg-convert -w "$size" -h "$size" -o "$icons/${size}x${size}/apps/$id.png" \
    desktop/icons/scalable/apps/$id.svg
done
