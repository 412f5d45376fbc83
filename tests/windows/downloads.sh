#!/usr/bin/env bash
# The Windows downloads, under Wine in a fresh prefix of their own and an X server of their own:
# - the program's resources as Windows reads them: the icon made from the desktop's PNGs, the version, the
#   manifest (per-monitor DPI awareness, common controls 6), read back from the packed lumiva.exe, and from
#   inside the resource probe as Wine loads it;
# - the program: no DLL of MinGW's, no debugging sections;
# - the zip: its entries, their bytes and times; unpacked, the program starts from its folder;
# - the installer: no administrator rights asked, a silent install for the user alone and another over
#   it, its files, its Start-menu shortcut (which starts the program with --desktop), its "Apps and
#   features" entry; the uninstaller named in that entry, run silently, leaves the prefix's files and the
#   user's registry as they were before the install, with the user's world in %APPDATA%\Lumiva kept;
# - two makings of the downloads, from copies elsewhere at another time, give the same bytes; so do two
#   builds of the probe from two copies of the sources.
#
#   downloads.sh OUT VERSION PROGRAM_EXE PROBE_EXE
# OUT holds the downloads, made of PROGRAM_EXE as built; the test works in OUT/downloads-test.
set -euo pipefail
usage="usage: downloads.sh OUT VERSION PROGRAM_EXE PROBE_EXE"
out=$(realpath "${1:?$usage}")
version=${2:?$usage}
program=$(realpath "${3:?$usage}")
probe=$(realpath "${4:?$usage}")
repo=$(cd "$(dirname "$0")/../.." && pwd)
base=lumiva-$version-windows-x64
zip=$out/$base.zip
setup=$out/$base-setup.exe
work=$out/downloads-test
fail() { echo "downloads: $*" >&2; exit 1; }
: "${SOURCE_DATE_EPOCH:?downloads: SOURCE_DATE_EPOCH gives the time inside the downloads}"
[ -f "$zip" ] && [ -f "$setup" ] || fail "no $base.zip or $base-setup.exe in $out"

rm -rf "$work"
mkdir -p "$work/home"
cleanup() {
  [ -n "${WINEPREFIX:-}" ] && wineserver -k 2>/dev/null || true
  [ -n "${XVFB_PID:-}" ] && kill "$XVFB_PID" 2>/dev/null || true
  wait 2>/dev/null || true
}
trap cleanup EXIT

# The program's folder as the zip gives it, for reading back.
unzip -q "$zip" -d "$work/unzipped"
exe=$work/unzipped/Lumiva/lumiva.exe
[ -f "$exe" ] || fail "the zip has no Lumiva/lumiva.exe"

# --- The resources, read back from the packed program ---
x86_64-w64-mingw32-windres -i "$exe" -O rc >"$work/resources.rc" || fail "windres cannot read lumiva.exe's resources"
expect_rc() { grep -qF -- "$1" "$work/resources.rc" || fail "lumiva.exe's resources lack: $1"; }
numbers=$(echo "$version.0.0.0" | cut -d. -f1-4)
expect_rc "FILEVERSION ${numbers//./, }"
expect_rc 'BLOCK "040B04B0"'
expect_rc 'VALUE "ProductName", "Lumiva"'
expect_rc "VALUE \"ProductVersion\", \"$version\""
expect_rc 'VALUE "OriginalFilename", "lumiva.exe"'
expect_rc "VALUE \"LegalCopyright\", \"$(grep -m1 '^Copyright' "$repo/LICENSE")\""
expect_rc '1 24 /* RT_MANIFEST */'
expect_rc 'PerMonitorV2</dpiAwareness>'
expect_rc 'true/pm</dpiAware>'
expect_rc 'name=""Microsoft.Windows.Common-Controls"" version=""6.0.0.0""'
expect_rc "name=\"\"io.github.lumiva.Lumiva\"\" version=\"\"$numbers\"\""
expect_rc 'level=""asInvoker""'
expect_rc '1 14 /* RT_GROUP_ICON */'

# One program that needs no DLL beyond Windows' own, without the symbols only a debugger reads.
x86_64-w64-mingw32-objdump -p "$exe" >"$work/headers.txt"
if grep -iE 'DLL Name: (lib|.*mingw)' "$work/headers.txt"; then fail "lumiva.exe needs the DLLs above"; fi
if x86_64-w64-mingw32-objdump -h "$exe" | grep -E '\.debug|\.stab'; then fail "lumiva.exe keeps debugging sections"; fi

# The icon holds every PNG of the desktop's icon tree, pixel for pixel, read by another tool than ours.
pngs=("$repo"/desktop/icons/*/apps/io.github.lumiva.Lumiva.png)
ico=$(find "$(dirname "$probe")" -name lumiva.ico | head -1)
[ -n "$ico" ] || fail "no lumiva.ico beside the probe's build"
grep -qF "Has ${#pngs[@]} elements" "$work/resources.rc" || fail "the program's icon has not ${#pngs[@]} sizes"
mkdir "$work/icon"
icotool -x -o "$work/icon" "$ico"
for png in "${pngs[@]}"; do
  side=$(basename "$(dirname "$(dirname "$png")")")
  extracted=$(ls "$work/icon/"*"_${side}x32.png" 2>/dev/null | head -1)
  [ -n "$extracted" ] || fail "the icon has no $side image"
  differing=$(compare -metric AE "$png" "$extracted" null: 2>&1) || true
  [ "$differing" = 0 ] || fail "the icon's $side image differs from the desktop's in $differing pixels"
done

# --- The zip ---
expected_names=(Lumiva/ Lumiva/examples/ Lumiva/lumiva.exe Lumiva/LICENSE.txt)
for world in "$repo"/examples/worlds/*.dat; do expected_names+=("Lumiva/examples/$(basename "$world")"); done
[ "$(unzip -Z1 "$zip")" = "$(printf '%s\n' "${expected_names[@]}")" ] ||
  fail "the zip holds, in this order: $(unzip -Z1 "$zip" | tr '\n' ' ')"
unzip -tq "$zip" >/dev/null || fail "the zip does not test whole"
cmp -s "$work/unzipped/Lumiva/LICENSE.txt" "$repo/LICENSE" || fail "the zip's LICENSE.txt is not the licence"
for world in "$repo"/examples/worlds/*.dat; do
  cmp -s "$world" "$work/unzipped/Lumiva/examples/$(basename "$world")" || fail "the zip's $(basename "$world") differs"
done
want=$(TZ=UTC date -d "@$SOURCE_DATE_EPOCH" +%Y%m%d.%H%M)
zipinfo -T "$zip" | awk -v want="$want" '$7 ~ /^[0-9]{8}\./ && substr($7, 1, 13) != want' | grep . &&
  fail "zip entries not dated $want (the commit's time, UTC)"

# --- Two makings alike ---
# From copies of every input in another folder, their files as new as the copy, a second later.
mkdir -p "$work/again/inputs/worlds"
cp "$program" "$ico" "$repo/LICENSE" "$work/again/inputs/"
cp "$repo"/examples/worlds/*.dat "$work/again/inputs/worlds/"
sleep 1
touch "$work/again/inputs/"* "$work/again/inputs/worlds/"*
comment=$(sed -n 's/^Comment\[fi\]=//p' "$repo/desktop/io.github.lumiva.Lumiva.desktop")
python3 "$repo/desktop/windows/make_packages.py" --version "$version" --exe "$work/again/inputs/lumiva.exe" \
  --strip x86_64-w64-mingw32-strip \
  --examples "$work/again/inputs/worlds" --licence "$work/again/inputs/LICENSE" \
  --icon "$work/again/inputs/lumiva.ico" --comment "$comment" --publisher "The Lumiva developers" \
  --homepage "$(sed -n 's/.*HOMEPAGE_URL "\(.*\)".*/\1/p' "$repo/CMakeLists.txt")" --work "$work/again/work" --out "$work/again/out"
cmp "$zip" "$work/again/out/$base.zip" || fail "two makings of the zip differ"
cmp "$setup" "$work/again/out/$base-setup.exe" || fail "two makings of the installer differ"
# The probe from a copy of the sources in another folder, built anew.
mkdir "$work/again/source"
tar -c -C "$repo" --exclude=./build --exclude=./.git . | tar -x -m -C "$work/again/source"
cmake -S "$work/again/source/tests/windows/probe" -B "$work/again/probe" -DCMAKE_SYSTEM_NAME=Windows \
  -DCMAKE_CXX_COMPILER=x86_64-w64-mingw32-g++-posix -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$work/again/probe" -j "$(nproc)" >"$work/again/probe.log" 2>&1 || { cat "$work/again/probe.log"; fail "the probe's second build failed"; }
cmp "$probe" "$work/again/probe/lumiva.exe" || fail "two builds of the probe differ"

# --- Wine: a fresh prefix, an X server of the test's own ---
export WINEPREFIX=$work/prefix WINEDEBUG=-all HOME=$work/home
# No Mono or Gecko to offer, and no menu entries of the host's from the Start menu's shortcuts.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
XVFB_PID=$!
for _ in $(seq 200); do [ "$(wc -l <"$work/display")" -ge 1 ] && break; sleep 0.05; done
exec 3>&-
[ "$(wc -l <"$work/display")" -ge 1 ] || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
export DISPLAY=":$(head -1 "$work/display")"
wineboot -i >"$work/wineboot.log" 2>&1 || fail "wineboot failed: $(cat "$work/wineboot.log")"

# The probe, as Windows loads it: its manifest read (Wine 8 tells per-monitor awareness without the v2,
# which only a real Windows tells apart), its version, its icon at each size the shell asks for.
wine "$probe" --report >"$work/report.crlf" 2>&1 || fail "the probe failed: $(cat "$work/report.crlf")"
tr -d '\r' <"$work/report.crlf" >"$work/report.txt"
expect_report() { grep -qE -- "$1" "$work/report.txt" || fail "the probe reports no \"$1\": $(cat "$work/report.txt")"; }
expect_report '^dpi-awareness per-monitor(-v2)?$'
expect_report '^common-controls C:\\windows\\winsxs\\[^\\]*common-controls_6595b64144ccf1df_6\.'
expect_report "^file-version $numbers$"
expect_report '^ProductName Lumiva$'
expect_report "^Comments $comment$"
for side in 16 24 32 48 256; do expect_report "^icon $side ${side}x$side$"; done

windows_path() { wine cmd /c echo "%$1%" 2>/dev/null | tr -d '\r'; }
unix_path() { winepath -u "$1" 2>/dev/null; }
appdata=$(unix_path "$(windows_path APPDATA)")
localappdata=$(unix_path "$(windows_path LOCALAPPDATA)")
[ -d "$appdata" ] && [ -d "$localappdata" ] || fail "no %APPDATA% or %LOCALAPPDATA% in the prefix"

# Waits for a visible window captioned "Lumiva", then closes the program as the close box does.
expect_window_then_close() {
  local until=$((SECONDS + 30))
  until xdotool search --onlyvisible --name '^Lumiva$' >/dev/null 2>&1; do
    [ "$SECONDS" -lt "$until" ] || fail "$1: no Lumiva window"
    sleep 0.1
  done
  wine taskkill /im lumiva.exe >/dev/null 2>&1 || fail "$1: taskkill found no lumiva.exe"
  wineserver -w
}

# The portable program starts from the folder it was unpacked in.
portable=$(unix_path 'C:\Lumiva-zip')
mkdir -p "$portable"
unzip -q "$zip" -d "$portable"
# Started from its own folder, as Explorer starts it there.
(cd "$portable/Lumiva" && exec wine lumiva.exe >"$work/portable.log" 2>&1) &
expect_window_then_close "the unpacked zip"
wait "$!" || fail "the unpacked program failed: $(cat "$work/portable.log")"
rm -rf "$portable"

snapshot() {
  (cd "$WINEPREFIX/drive_c" && find . | LC_ALL=C sort) >"$work/$1.files"
  wine reg export HKCU "$(winepath -w "$work/$1.reg")" /y >/dev/null 2>&1 || fail "reg export failed"
}
snapshot before

# --- The installer, silently ---
# Windows asks for no administrator rights for an installer, nor its uninstaller, that asks for none.
as_invoker() { strings "$1" | grep -F 'requestedExecutionLevel level="asInvoker"' >/dev/null || fail "$2 asks for more rights than the user's"; }
as_invoker "$setup" "the installer"
# Twice: the second install, over the first, leaves what one does, and its uninstall all the same.
wine "$setup" /S || fail "the silent install failed"
wine "$setup" /S || fail "the second silent install failed"
instdir=$localappdata/Programs/Lumiva
expected_files=(./lumiva.exe ./LICENSE.txt ./examples ./uninstall.exe)
for world in "$repo"/examples/worlds/*.dat; do expected_files+=("./examples/$(basename "$world")"); done
[ "$(cd "$instdir" && find . -mindepth 1 | LC_ALL=C sort)" = "$(printf '%s\n' "${expected_files[@]}" | LC_ALL=C sort)" ] ||
  fail "the install folder holds: $(cd "$instdir" && find . -mindepth 1 | tr '\n' ' ')"
cmp -s "$instdir/lumiva.exe" "$exe" || fail "the installed lumiva.exe is not the zip's"
as_invoker "$instdir/uninstall.exe" "the uninstaller"
windir=$(winepath -w "$instdir")

link="$appdata/Microsoft/Windows/Start Menu/Programs/Lumiva.lnk"
[ -f "$link" ] || fail "no Lumiva.lnk in the Start menu"
python3 "$repo/tests/windows/read_shortcut.py" "$link" >"$work/shortcut.txt"
for field in "target $windir\\lumiva.exe" "arguments --desktop" "folder $windir" "icon $windir\\lumiva.exe,0" \
             "description $comment"; do
  grep -qxF -- "$field" "$work/shortcut.txt" || fail "the shortcut lacks \"$field\": $(cat "$work/shortcut.txt")"
done

key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\io.github.lumiva.Lumiva'
wine reg query "$key" 2>/dev/null | tr -d '\r' | awk '{$1 = $1; print}' >"$work/entry.txt" ||
  fail "no \"Apps and features\" entry"
for value in "DisplayName REG_SZ Lumiva" "DisplayVersion REG_SZ $version" \
             "DisplayIcon REG_SZ \"$windir\\lumiva.exe\",0" "Publisher REG_SZ The Lumiva developers" \
             "InstallLocation REG_SZ $windir" "UninstallString REG_SZ \"$windir\\uninstall.exe\"" \
             "QuietUninstallString REG_SZ \"$windir\\uninstall.exe\" /S" "NoModify REG_DWORD 0x1"; do
  grep -qxF -- "$value" "$work/entry.txt" ||
    fail "the uninstall entry lacks \"$value\": $(cat "$work/entry.txt")"
done

# The Start menu starts the installed program.
wine start "$(winepath -w "$link")"
expect_window_then_close "the Start-menu shortcut"

# A world of the user's, kept where the program started from the menu keeps it.
mkdir -p "$appdata/Lumiva"
cp "$repo/examples/worlds/2-linko.dat" "$appdata/Lumiva/settinkit.dat"

# --- The uninstaller the entry names, silently ---
quiet=$(awk '$1 == "QuietUninstallString" {sub(/^[^"]*"/, ""); sub(/" \/S$/, ""); print}' "$work/entry.txt")
wine "$quiet" /S || fail "the silent uninstall failed"
# It goes on from a copy of itself in %TEMP%, whose last step removes that copy a moment later.
wineserver -w
cmp -s "$appdata/Lumiva/settinkit.dat" "$repo/examples/worlds/2-linko.dat" || fail "the uninstall took the user's world"
rm -r "$appdata/Lumiva"
snapshot after
diff "$work/before.files" "$work/after.files" >&2 || fail "the uninstall left the files above different"
# Wine's console host writes its defaults under HKCU\Console at the first console it opens (the hidden one
# of the uninstaller's last step); Windows has them from the start.
user_registry() { iconv -f UTF-16 -t UTF-8 "$work/$1.reg" | tr -d "\r" | awk '/^\[/ {skip = ($0 == "[HKEY_CURRENT_USER\\Console]")} !skip'; }
diff <(user_registry before) <(user_registry after) >&2 || fail "the uninstall left the registry different"
echo "downloads: $base.zip ($(stat -c %s "$zip") bytes) and $base-setup.exe ($(stat -c %s "$setup") bytes)" \
  "checked, made twice alike, installed and uninstalled cleanly under Wine"
