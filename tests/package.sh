#!/usr/bin/env bash
# The Debian package: two builds of one commit in folders of their own give the same bytes; its control
# fields, its files, a program stripped the Debian way without a search path, and not one lintian tag, not
# even a pedantic or an informational one.
set -euo pipefail
version=${1:?usage: package.sh VERSION}
repo=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "package: $*" >&2; exit 1; }

# The second build is of a copy of the sources in another folder, their files as new as the copy, as in
# another clone of the same commit made at another time.
unset SOURCE_DATE_EPOCH
commit_time=$(git -C "$repo" log -1 --format=%ct 2>/dev/null) ||
  commit_time=$(dpkg-parsechangelog -l "$repo/desktop/changelog" -S Timestamp)
mkdir "$work/copy"
tar -c -C "$repo" --exclude=./build --exclude=./.git . | tar -x -m -C "$work/copy"
"$repo/scripts/package.sh" "$work/out1" "$work/build1" >/dev/null
SOURCE_DATE_EPOCH=$commit_time "$work/copy/scripts/package.sh" "$work/out2" "$work/build2" >/dev/null
# Debian's flags (the fortified functions) bring warnings of their own: there must be none.
if grep -E 'warning:' "$work/build1/build.log"; then fail "the package's build warns"; fi
deb=$(ls "$work"/out1/lumiva_*.deb)
[ "$(basename "$deb")" = "lumiva_${version}_$(dpkg --print-architecture).deb" ] || fail "the package is named $deb"
cmp "$deb" "$work/out2/$(basename "$deb")" || fail "two builds of the same sources differ"

# Times from the commit, root as owner, entries in sorted order: what makes the two builds alike anywhere.
dpkg-deb --fsys-tarfile "$deb" | tar -t --numeric-owner --full-time -v >"$work/entries"
want=$(TZ=UTC date -d "@$commit_time" '+%Y-%m-%d %H:%M:%S')
awk -v want="$want" '$2 != "0/0" || $4 " " $5 != want' "$work/entries" | grep . &&
  fail "entries not owned by 0/0 or not dated $want (the commit's time)"
awk '{print $6}' "$work/entries" >"$work/names"
LC_ALL=C sort -c "$work/names" || fail "the package's entries are not sorted"

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = lumiva ] || fail "Package is $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version is $(field Version)"
for dependency in qt6-translations-l10n libqt6widgets6 libc6; do
  field Depends | tr ',' '\n' | grep -q "^ *$dependency\b" || fail "Depends lacks $dependency: $(field Depends)"
done
[ "$(field Recommends)" = qt6-wayland ] || fail "Recommends is \"$(field Recommends)\", not qt6-wayland"
[ -n "$(field Maintainer)" ] && [ -n "$(field Homepage)" ] || fail "no Maintainer or no Homepage"

dpkg-deb -x "$deb" "$work/root"
doc="$work/root/usr/share/doc/lumiva"
grep -q "The Lumiva developers" "$doc/copyright" || fail "the copyright file does not name the developers"
# Compressed with -9n: no name or time inside, so the same changelog gives the same package.
gzip -t "$doc/changelog.Debian.gz" && ! file "$doc/changelog.Debian.gz" | grep -q 'was "' ||
  fail "changelog.Debian.gz carries a name"
[ "$(zcat "$doc/changelog.Debian.gz" | dpkg-parsechangelog -l - -S Version)" = "$version" ] ||
  fail "the changelog's latest entry is not $version"
ls "$work/root/usr/share/lumiva/examples/"*.dat >/dev/null 2>&1 || fail "the package ships no example worlds"
program="$work/root/usr/bin/lumiva"
file "$program" | grep -q ', stripped' || fail "the program is not stripped"
if readelf -S "$program" | grep -E '\.comment|\.note '; then fail "the program keeps sections Debian strips"; fi
if readelf -d "$program" | grep -E 'RPATH|RUNPATH'; then fail "the program carries a search path"; fi
if strings "$program" | grep -F -e "$work" -e "$repo"; then fail "the program names a folder of the build machine"; fi

status=0
lintian --pedantic --display-info --display-experimental --info --fail-on error,warning,info,pedantic \
  "$deb" >"$work/lintian.log" 2>&1 || status=$?
if grep -v 'running with root privileges' "$work/lintian.log" | grep .; then fail "lintian has something to say"; fi
[ "$status" -eq 0 ] || fail "lintian failed with status $status"
echo "package: $(basename "$deb"), built twice alike, says nothing to lintian"
