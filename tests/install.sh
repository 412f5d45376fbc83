#!/usr/bin/env bash
# `cmake --install` puts the program, its desktop entry, its AppStream file, its icons and its documents
# where desktops and packagers look for them, under the prefix asked for, and nothing else.
set -euo pipefail
build=${1:?usage: install.sh BUILD_DIR APP_ID VERSION}
id=${2:?usage: install.sh BUILD_DIR APP_ID VERSION}
version=${3:?usage: install.sh BUILD_DIR APP_ID VERSION}
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
fail() { echo "install: $*" >&2; exit 1; }

DESTDIR="$root" cmake --install "$build" --prefix /usr >/dev/null
sizes=(16 22 24 32 48 64 128 256)
expected=(
  usr/bin/lumiva
  usr/share/applications/$id.desktop
  usr/share/doc/lumiva/changelog.gz
  usr/share/doc/lumiva/copyright
  usr/share/icons/hicolor/scalable/apps/$id.svg
  usr/share/man/man1/lumiva.1.gz
  usr/share/metainfo/$id.metainfo.xml
)
for size in "${sizes[@]}"; do expected+=("usr/share/icons/hicolor/${size}x$size/apps/$id.png"); done
examples=(1-kiertorata 2-linko 3-kahdeksikko 4-tungos 5-vaikea)
for name in "${examples[@]}"; do expected+=("usr/share/lumiva/examples/$name.dat"); done
diff <(printf '%s\n' "${expected[@]}" | sort) <(cd "$root" && find . -type f -printf '%P\n' | sort) ||
  fail "the installed files differ from the list above (< missing, > unexpected)"

# Qt comes from the system: the installed program searches no folder of its own.
if readelf -d "$root/usr/bin/lumiva" | grep -E 'RPATH|RUNPATH'; then fail "the program carries a search path"; fi

desktop-file-validate "$root/usr/share/applications/$id.desktop" || fail "desktop-file-validate refused the entry"
log=$(appstreamcli validate --no-net --explain "$root/usr/share/metainfo/$id.metainfo.xml" 2>&1) ||
  { echo "$log" >&2; fail "appstreamcli refused the metainfo"; }
entry="$root/usr/share/applications/$id.desktop"
for key in "Icon=$id" "StartupWMClass=$id"; do grep -qx "$key" "$entry" || fail "the desktop entry lacks $key"; done
grep -q "<release version=\"$version\"" "$root/usr/share/metainfo/$id.metainfo.xml" ||
  fail "the metainfo names no release $version"

for size in "${sizes[@]}"; do
  got=$(identify -format '%m %wx%h' "$root/usr/share/icons/hicolor/${size}x$size/apps/$id.png")
  [ "$got" = "PNG ${size}x$size" ] || fail "the ${size}x$size icon is $got"
done
[ "$(identify -format '%wx%h' "$root/usr/share/icons/hicolor/scalable/apps/$id.svg")" = 256x256 ] ||
  fail "the scalable icon does not render"

# Another prefix moves everything with it.
rm -rf "${root:?}/usr"
DESTDIR="$root" cmake --install "$build" --prefix /opt/lumiva >/dev/null
[ -x "$root/opt/lumiva/bin/lumiva" ] && [ -s "$root/opt/lumiva/share/applications/$id.desktop" ] ||
  fail "--prefix /opt/lumiva was not honoured"
[ "$(ls -A "$root")" = opt ] || fail "files landed outside the prefix: $(ls -A "$root")"
echo "installed: program, desktop entry, metainfo, ${#sizes[@]} icon sizes and the SVG, documents, ${#examples[@]} examples"
