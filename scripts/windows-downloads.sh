#!/usr/bin/env bash
# The files people download for Windows, made from the Windows program built in BUILD and tried under Wine:
# lumiva-VERSION-windows-x64.zip, the program to unpack and start, and lumiva-VERSION-windows-x64-setup.exe,
# its installer, both in build/windows. Every time inside them is the commit's, so that the same commit
# makes the same files. The resource probe (tests/windows/probe), a small Win32 program with the program's
# resources, is built beside them to tell from inside what Windows makes of those resources.
#   windows-downloads.sh BUILD [JOBS]
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "${1:?usage: windows-downloads.sh BUILD [JOBS]}")
jobs=${2:-$(nproc)}
out=$PWD/build/windows
version=$(sed -n 's/^project(Lumiva VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)

if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
  SOURCE_DATE_EPOCH=$(git log -1 --format=%ct 2>/dev/null) ||
    SOURCE_DATE_EPOCH=$(dpkg-parsechangelog -l desktop/changelog -S Timestamp)
fi
export SOURCE_DATE_EPOCH

# The build folder is configured again: a new commit time makes the downloads anew.
cmake "$build" -DLUMIVA_WINDOWS_PACKAGES="$out" >/dev/null
cmake --build "$build" --target windows_packages -j "$jobs"
ls -l "$out/lumiva-$version-windows-x64.zip" "$out/lumiva-$version-windows-x64-setup.exe"

if [ "$build" != "$out/probe" ]; then
  cmake -S tests/windows/probe -B "$out/probe" -DCMAKE_SYSTEM_NAME=Windows \
    -DCMAKE_CXX_COMPILER=x86_64-w64-mingw32-g++-posix -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build "$out/probe" -j "$jobs"
fi
tests/windows/downloads.sh "$out" "$version" "$build/lumiva.exe" "$out/probe/lumiva.exe"
