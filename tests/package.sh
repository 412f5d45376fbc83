#!/usr/bin/env bash
# The Debian package: its control fields, its files, a stripped program without a search path, and no
# error from lintian.
set -euo pipefail
build=${1:?usage: package.sh BUILD_DIR VERSION}
version=${2:?usage: package.sh BUILD_DIR VERSION}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
fail() { echo "package: $*" >&2; exit 1; }

deb=$("$(dirname "$0")/../scripts/package.sh" "$build" "$out")
[ "$(basename "$deb")" = "lumiva_${version}_$(dpkg --print-architecture).deb" ] || fail "the package is named $deb"
field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = lumiva ] || fail "Package is $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version is $(field Version)"
for dependency in qt6-translations-l10n libqt6widgets6 libc6; do
  field Depends | tr ',' '\n' | grep -q "^ *$dependency\b" || fail "Depends lacks $dependency: $(field Depends)"
done
[ -n "$(field Maintainer)" ] && [ -n "$(field Homepage)" ] || fail "no Maintainer or no Homepage"

dpkg-deb -x "$deb" "$out/root"
doc="$out/root/usr/share/doc/lumiva"
grep -q "The Lumiva developers" "$doc/copyright" || fail "the copyright file does not name the developers"
# Compressed with -9n: no name or time inside, so the same changelog gives the same package.
gzip -t "$doc/changelog.gz" && ! file "$doc/changelog.gz" | grep -q 'was "' || fail "changelog.gz carries a name"
ls "$out/root/usr/share/lumiva/examples/"*.dat >/dev/null 2>&1 || fail "the package ships no example worlds"
file "$out/root/usr/bin/lumiva" | grep -q ', stripped' || fail "the program is not stripped"
if readelf -d "$out/root/usr/bin/lumiva" | grep -E 'RPATH|RUNPATH'; then fail "the program carries a search path"; fi

status=0
lintian --fail-on error "$deb" >"$out/lintian.log" 2>&1 || status=$?
grep -v 'running with root privileges' "$out/lintian.log" >&2 || true
[ "$status" -eq 0 ] || fail "lintian found errors"
echo "package: $(basename "$deb") passes lintian"
