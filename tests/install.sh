#!/usr/bin/env bash
# `cmake --install` puts the program, its desktop entry and its icon where desktops look for them.
set -euo pipefail
build=${1:?usage: install.sh BUILD_DIR}
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
DESTDIR="$root" cmake --install "$build" --prefix /usr >/dev/null
for f in bin/lumiva share/applications/lumiva.desktop share/icons/hicolor/32x32/apps/lumiva.png; do
  [ -s "$root/usr/$f" ] || { echo "not installed: $f"; exit 1; }
done
grep -qx 'Exec=lumiva' "$root/usr/share/applications/lumiva.desktop"
grep -qx 'Icon=lumiva' "$root/usr/share/applications/lumiva.desktop"
file "$root/usr/share/icons/hicolor/32x32/apps/lumiva.png" | grep -q 'PNG image data, 32 x 32'
echo "installed: program, desktop entry, icon"
