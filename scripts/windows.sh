#!/usr/bin/env bash
# Builds Lumiva for Windows with Debian's MinGW-w64, makes the downloads people take and tests them under
# Wine, all under build/windows:
#   build     the program for 64-bit Windows; until it builds here, the resource probe (tests/windows/probe),
#             a small Win32 program with the same resources, takes its place in the downloads
#   package   lumiva-VERSION-windows-x64.zip, the program to unpack and start, and
#             lumiva-VERSION-windows-x64-setup.exe, its installer
#   test      the downloads under Wine
# Every time inside the downloads is the commit's, so that the same commit makes the same files.
#   windows.sh [JOBS]
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh test
jobs=${1:-$(nproc)}
out=$PWD/build/windows

if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
  SOURCE_DATE_EPOCH=$(git log -1 --format=%ct 2>/dev/null) ||
    SOURCE_DATE_EPOCH=$(dpkg-parsechangelog -l desktop/changelog -S Timestamp)
fi
export SOURCE_DATE_EPOCH
version=$(sed -n 's/^project(Lumiva VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)

# --- build ---
cmake -S tests/windows/probe -B "$out/probe" -DCMAKE_SYSTEM_NAME=Windows \
  -DCMAKE_CXX_COMPILER=x86_64-w64-mingw32-g++-posix -DCMAKE_BUILD_TYPE=Release -DLUMIVA_WINDOWS_PACKAGES="$out"
cmake --build "$out/probe" -j "$jobs"

# --- package ---
cmake --build "$out/probe" --target windows_packages
ls -l "$out/lumiva-$version-windows-x64.zip" "$out/lumiva-$version-windows-x64-setup.exe"

# --- test ---
tests/windows/downloads.sh "$out" "$version" "$out/probe/lumiva.exe"
