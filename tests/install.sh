#!/usr/bin/env bash
# `cmake --install` puts the program, its desktop entry, its AppStream file, its icons, its manual pages, its
# documents and its world files' type where desktops and packagers look for them, under the prefix asked
# for, and nothing else; the uninstall target takes away exactly that, and the folders it made, also after
# an install by another user, with a relative DESTDIR or one that stopped halfway. The install runs from a
# build folder of the test's own, so that no other build folder's record of its installs changes, and from a
# copy of the sources that every user may read, as installs by "nobody" read them.
set -euo pipefail
source=${1:?usage: install.sh SOURCE_DIR APP_ID VERSION}
id=${2:?usage: install.sh SOURCE_DIR APP_ID VERSION}
version=${3:?usage: install.sh SOURCE_DIR APP_ID VERSION}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "install: $*" >&2; exit 1; }
chmod 755 "$work"
mkdir "$work/source"
tar -c -C "$source" --exclude=./build --exclude='./build-*' --exclude=./.git . | tar -x -C "$work/source"

build="$work/build"
# Each file compiled on its own (no unity build), as a plain cmake build does: the other builds of the test
# command batch them.
cmake -S "$work/source" -B "$build" -DCMAKE_BUILD_TYPE=Release -DCMAKE_UNITY_BUILD=OFF -DLUMIVA_TESTS=OFF >/dev/null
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
  usr/share/mime/packages/$id.xml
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
for key in "Icon=$id" "StartupWMClass=$id" "MimeType=application/x-lumiva-world;"; do
  grep -qx "$key" "$entry" || fail "the desktop entry lacks $key"
done
grep -qx 'Exec=lumiva --desktop %f' "$entry" || fail "the desktop entry does not hand Lumiva a file: $(grep ^Exec= "$entry")"
# The world files' type: shared-mime-info takes it without a word, and it claims no file by its name or its
# content, as world files have no header and share their ending with other programs' files.
types="$root/usr/share/mime/packages/$id.xml"
mkdir -p "$work/mime/packages" && cp "$types" "$work/mime/packages/"
XDG_DATA_HOME="$work" update-mime-database "$work/mime" >"$work/mime.log" 2>&1 && ! grep . "$work/mime.log" ||
  { cat "$work/mime.log" >&2; fail "shared-mime-info refused the world files' type"; }
grep -qx application/x-lumiva-world "$work/mime/types" || fail "shared-mime-info does not know the world files' type"
if grep -E '<(glob|magic)' "$types"; then fail "the world files' type claims files by name or content"; fi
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

# Root ignores permissions, and CI runs as root: what another user meets is checked as "nobody", in a build
# folder that is nobody's own (its contents stay root's, as after `sudo cmake --install`), and fails when it
# cannot run as nobody.
record="$build/install_record.txt"
as_nobody() { runuser -u nobody -- "$@"; }
as_nobody true || fail "cannot run as nobody"
chown nobody "$build"

# 1. The root's install as the user, who may not remove its files: the uninstall fails, names the files it
# could not remove, says of none that it was removed, and keeps the record whole for another try.
cp "$record" "$work/record"
status=0
as_nobody cmake -DRECORD="$record" -P "$work/source/cmake/Uninstall.cmake" >"$work/nobody.log" 2>&1 || status=$?
[ "$status" -ne 0 ] || fail "as nobody, uninstalling removed nothing and still succeeded"
grep -qF "Could not remove" "$work/nobody.log" && grep -q "^ *$root/usr/bin/lumiva$" "$work/nobody.log" ||
  { cat "$work/nobody.log" >&2; fail "as nobody, the files that stay were not named"; }
if grep -E 'Remov(ed|ing)' "$work/nobody.log"; then fail "as nobody, the uninstall reported a removal"; fi
cmp "$record" "$work/record" || fail "as nobody, the record lost what is still installed"
[ -x "$root/usr/bin/lumiva" ] || fail "as nobody, the program went"

# 2. Then an install of the user's own, beside the root's record: it succeeds, and the record names both,
# so that the user's uninstall takes away the user's files and leaves the root's for root.
mkdir "$work/user" && chown nobody "$work/user"
as_nobody env DESTDIR="$work/user/root" cmake --install "$build" --prefix /usr >"$work/nobody.log" 2>&1 ||
  { cat "$work/nobody.log" >&2; fail "as nobody, an install after root's failed"; }
for file in "$work/user/root/usr/bin/lumiva" "$root/usr/bin/lumiva"; do
  grep -qxF "file $file" "$record" || fail "the record does not name $file"
done
as_nobody cmake -DRECORD="$record" -P "$work/source/cmake/Uninstall.cmake" >"$work/nobody.log" 2>&1 &&
  fail "as nobody, the uninstall did not say that root's files stay"
[ ! -e "$work/user/root" ] || fail "as nobody, the user's install was not taken away: $(find "$work/user/root")"
[ -x "$root/usr/bin/lumiva" ] || fail "as nobody, the program of root's install went"
grep -qF "file $work/user/" "$record" && fail "the record still names the user's install, which is gone"
grep -qxF "file $root/usr/bin/lumiva" "$record" || fail "the record lost root's install"

uninstall
diff "$work/before" <(tree "$root") || fail "uninstalling did not leave the root as it was (< gone, > left)"
uninstall  # again: nothing recorded, nothing to do
diff "$work/before" <(tree "$root") || fail "a second uninstall changed the root"

# Installs as root, each then uninstalled: what is left of the install's root is what was there before.
# 3. A relative DESTDIR, in another folder than the build's. 4. An install that stops halfway, at a file where
# a folder should be. Another prefix moves everything with it, installed twice into a root that was not there.
# FOLDER (below $work) | DESTDIR | PREFIX | TIMES | IN THE WAY (below the root) | INSTALLED (below the root)
while IFS='|' read -r folder destdir prefix times blocker installed; do
  mkdir -p "$work/$folder"
  top="$destdir"
  [ "${destdir:0:1}" = / ] || top="$work/$folder/$destdir"
  if [ -n "$blocker" ]; then mkdir -p "$top/$(dirname "$blocker")" && : >"$top/$blocker"; fi
  [ -e "$top" ] && tree "$top" >"$work/was" || : >"$work/was"
  status=0
  for _ in $(seq "$times"); do
    (cd "$work/$folder" && DESTDIR="$destdir" cmake --install "$build" --prefix "$prefix") >"$work/install.log" 2>&1 ||
      status=$?
  done
  [ -n "$blocker" ] && [ "$status" -eq 0 ] && fail "$destdir: the install did not stop at $blocker"
  [ -z "$blocker" ] && [ "$status" -ne 0 ] && { cat "$work/install.log" >&2; fail "$destdir: the install failed"; }
  [ -x "$top/$installed" ] || fail "$destdir: $installed was not installed"
  first=${prefix#/} && first=${first%%/*}
  [ -z "$blocker" ] && [ "$(ls -A "$top")" != "$first" ] && fail "$destdir: files landed outside the prefix: $(ls -A "$top")"
  # The manual pages name the examples where this install put them.
  if [ -z "$blocker" ]; then
    for page in man1 fi/man1; do
      zcat "$top$prefix/share/man/$page/lumiva.1.gz" | grep -qx ".I $prefix/share/lumiva/examples/" ||
        fail "$destdir: the $page page does not name $prefix/share/lumiva/examples/"
    done
  fi
  uninstall
  if [ -s "$work/was" ]; then
    diff "$work/was" <(tree "$top") || fail "$destdir: uninstalling left the root otherwise (< gone, > left)"
  else
    [ ! -e "$top" ] || fail "$destdir: left after uninstalling: $(find "$top")"
  fi
done <<EOF_CASES
elsewhere|stage|/usr|1||usr/bin/lumiva
half|$work/half-root|/usr|1|usr/share/metainfo|usr/bin/lumiva
opt|$work/opt-root|/opt/lumiva|2||opt/lumiva/bin/lumiva
EOF_CASES
echo "installed and removed: program, desktop entry, metainfo, ${#sizes[@]} icon sizes and the SVG, manual pages, documents, ${#examples[@]} examples"
