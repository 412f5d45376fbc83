#!/usr/bin/env bash
# `cmake --install` puts the program, its desktop entry, its AppStream file, its icons, its manual pages and
# its documents where desktops and packagers look for them, under the prefix asked for, and nothing else;
# the uninstall target takes away exactly that, and the folders it made. The install runs from a build
# folder of the test's own, so that no other build folder's record of its last install changes.
set -euo pipefail
source=${1:?usage: install.sh SOURCE_DIR APP_ID VERSION}
id=${2:?usage: install.sh SOURCE_DIR APP_ID VERSION}
version=${3:?usage: install.sh SOURCE_DIR APP_ID VERSION}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "install: $*" >&2; exit 1; }

build="$work/build"
cmake -S "$source" -B "$build" -DCMAKE_BUILD_TYPE=Release -DLUMIVA_TESTS=OFF >/dev/null
cmake --build "$build" -j "$(nproc)" >"$work/build.log" 2>&1 || { cat "$work/build.log" >&2; fail "the build failed"; }
uninstall() { cmake --build "$build" --target uninstall >"$work/uninstall.log" 2>&1 || { cat "$work/uninstall.log" >&2; fail "uninstall failed"; }; }
tree() { (cd "$1" && find . -mindepth 1 \( -type d -printf '%P/\n' -o -printf '%P\n' \) | sort); }

# A root with something of its own in the folders that Lumiva shares, and one folder of its own that
# stays empty: after the uninstall, the root is as it was.
root="$work/root"
mkdir -p "$root/usr/share/applications" "$root/usr/share/empty" "$root/usr/share/man/man1"
echo "[Desktop Entry]" >"$root/usr/share/applications/other.desktop"
echo ".TH OTHER 1" >"$root/usr/share/man/man1/other.1"
tree "$root" >"$work/before"

DESTDIR="$root" cmake --install "$build" --prefix /usr >/dev/null
sizes=(16 22 24 32 48 64 128 256)
expected=(
  usr/bin/lumiva
  usr/share/applications/$id.desktop
  usr/share/doc/lumiva/changelog.gz
  usr/share/doc/lumiva/copyright
  usr/share/icons/hicolor/scalable/apps/$id.svg
  usr/share/man/fi/man1/lumiva.1.gz
  usr/share/man/man1/lumiva.1.gz
  usr/share/metainfo/$id.metainfo.xml
)
for size in "${sizes[@]}"; do expected+=("usr/share/icons/hicolor/${size}x$size/apps/$id.png"); done
examples=(1-kiertorata 2-linko 3-kahdeksikko 4-tungos 5-vaikea)
for name in "${examples[@]}"; do expected+=("usr/share/lumiva/examples/$name.dat"); done
diff <(printf '%s\n' "${expected[@]}" usr/share/applications/other.desktop usr/share/man/man1/other.1 | sort) \
  <(cd "$root" && find . -type f -printf '%P\n' | sort) ||
  fail "the installed files differ from the list above (< missing, > unexpected)"

# Qt comes from the system: the installed program searches no folder of its own.
if readelf -d "$root/usr/bin/lumiva" | grep -E 'RPATH|RUNPATH'; then fail "the program carries a search path"; fi

desktop-file-validate "$root/usr/share/applications/$id.desktop" || fail "desktop-file-validate refused the entry"
metainfo="$root/usr/share/metainfo/$id.metainfo.xml"
log=$(appstreamcli validate --no-net --pedantic --explain "$metainfo" 2>&1) ||
  { echo "$log" >&2; fail "appstreamcli refused the metainfo"; }
# Not even a pedantic remark, but for two kept on purpose: the id's upper-case letter, which the desktop
# entry, the icons and the window's class share, and the pointing device among the requirements, as
# Lumiva cannot be used without one.
remarks=$(appstreamcli validate --no-net --pedantic --format=yaml "$metainfo" 2>&1 | grep -E '^- tag:' |
  grep -vx -e '- tag: cid-contains-uppercase-letter' -e '- tag: relation-control-in-requires' || true)
echo "$remarks" | grep -q . && fail "appstreamcli has remarks: $remarks"
grep -q '<control>pointing</control>' <(sed -n '/<requires>/,/<\/requires>/p' "$metainfo") ||
  fail "the metainfo does not require a pointing device"
entry="$root/usr/share/applications/$id.desktop"
for key in "Icon=$id" "StartupWMClass=$id"; do grep -qx "$key" "$entry" || fail "the desktop entry lacks $key"; done
grep -q "<release version=\"$version\"" "$metainfo" || fail "the metainfo names no release $version"

for size in "${sizes[@]}"; do
  got=$(identify -format '%m %wx%h' "$root/usr/share/icons/hicolor/${size}x$size/apps/$id.png")
  [ "$got" = "PNG ${size}x$size" ] || fail "the ${size}x$size icon is $got"
done
[ "$(identify -format '%wx%h' "$root/usr/share/icons/hicolor/scalable/apps/$id.svg")" = 256x256 ] ||
  fail "the scalable icon does not render"

# The manual pages: English by default, Finnish for Finnish readers, both without a word from groff, each
# with the sections a user looks for. Finnish words are not hyphenated: a line may end only in a hyphen
# that the source itself has.
# LANG | page | sections
while IFS='|' read -r lang page sections; do
  text=$(LC_ALL=C.UTF-8 LANG=$lang MANWIDTH=80 man --warnings -E UTF-8 -l "$root/$page" 2>"$work/man.err") ||
    fail "man cannot show $page"
  [ -s "$work/man.err" ] && { cat "$work/man.err" >&2; fail "man warns about $page"; }
  IFS=, read -r -a wanted <<<"$sections"
  for section in "${wanted[@]}"; do grep -q "^$section\$" <<<"$text" || fail "$page has no $section"; done
done <<EOF_PAGES
C|usr/share/man/man1/lumiva.1.gz|NAME,SYNOPSIS,OPTIONS,EXIT STATUS,ENVIRONMENT,FILES,SEE ALSO
fi_FI.UTF-8|usr/share/man/fi/man1/lumiva.1.gz|NIMI,KÄYTTÖ,VALITSIMET,PALUUARVO,YMPÄRISTÖ,TIEDOSTOT,KATSO MYÖS
EOF_PAGES
for page in man1 fi/man1; do
  for named in 'recovered/' '/usr/share/lumiva/examples/'; do
    grep -qF "$named" <(zcat "$root/usr/share/man/$page/lumiva.1.gz") || fail "$page names no $named"
  done
done
narrow=$(LC_ALL=C.UTF-8 MANWIDTH=34 man -E UTF-8 -l "$root/usr/share/man/fi/man1/lumiva.1.gz" 2>/dev/null)
while read -r piece; do
  zcat "$root/usr/share/man/fi/man1/lumiva.1.gz" | grep -qF -- "$piece-" || fail "the Finnish page hyphenates \"$piece‐\""
done < <(grep -oE '[[:alnum:]äöÄÖ]+‐$' <<<"$narrow" | sed 's/‐$//')
LC_ALL=C.UTF-8 MANWIDTH=34 man -E UTF-8 -l "$root/usr/share/man/man1/lumiva.1.gz" 2>/dev/null | grep -q '[a-z]‐$' ||
  fail "the narrow English page shows no hyphenated word: the check above could not see one either"

# A user who may not remove the installed files (root installed them; the check runs as nobody, as root
# may remove anything): the target fails, every file stays, and so does the record for another try.
record="$build/install_record.txt"
cp "$record" "$work/record"
chmod 755 "$work" && chmod 777 "$build" && chmod 666 "$record"
# The sources may lie where nobody may not read (a private temporary folder): the script goes beside.
install -m 644 "$source/cmake/Uninstall.cmake" "$work/Uninstall.cmake"
status=0
runuser -u nobody -- cmake -DRECORD="$record" -P "$work/Uninstall.cmake" >"$work/nobody.log" 2>&1 || status=$?
grep -q 'Could not remove' "$work/nobody.log" || { cat "$work/nobody.log" >&2; fail "as nobody: no refusal (could the check run as nobody at all?)"; }
[ "$status" -ne 0 ] || fail "as nobody, uninstalling removed nothing and still succeeded"
cmp "$record" "$work/record" || fail "as nobody, the record lost what is still installed"
[ -x "$root/usr/bin/lumiva" ] || fail "as nobody, the program went"

uninstall
diff "$work/before" <(tree "$root") || fail "uninstalling did not leave the root as it was (< gone, > left)"
uninstall  # again: nothing recorded, nothing to do
diff "$work/before" <(tree "$root") || fail "a second uninstall changed the root"

# Another prefix moves everything with it; installed twice, into a root that was not there, and then
# uninstalled, nothing is left, not even the root.
for _ in 1 2; do DESTDIR="$work/opt-root" cmake --install "$build" --prefix /opt/lumiva >/dev/null; done
[ -x "$work/opt-root/opt/lumiva/bin/lumiva" ] && [ -s "$work/opt-root/opt/lumiva/share/applications/$id.desktop" ] ||
  fail "--prefix /opt/lumiva was not honoured"
# The manual pages name the examples where this install put them.
for page in man1 fi/man1; do
  zcat "$work/opt-root/opt/lumiva/share/man/$page/lumiva.1.gz" | grep -qx '.I /opt/lumiva/share/lumiva/examples/' ||
    fail "the $page page under /opt/lumiva does not name /opt/lumiva/share/lumiva/examples/"
done
[ "$(ls -A "$work/opt-root")" = opt ] || fail "files landed outside the prefix: $(ls -A "$work/opt-root")"
uninstall
[ ! -e "$work/opt-root" ] || fail "left after uninstalling: $(find "$work/opt-root")"
echo "installed and removed: program, desktop entry, metainfo, ${#sizes[@]} icon sizes and the SVG, manual pages, documents, ${#examples[@]} examples"
