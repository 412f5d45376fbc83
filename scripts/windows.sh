#!/usr/bin/env bash
# Lumiva for Windows, built here with Debian's MinGW-w64 and tried under Debian's Wine, all of it in
# build/windows/: the program, then the files people download. Until the Windows program builds here, the
# resource probe (tests/windows/probe), a small Win32 program with the program's resources, takes its
# place in the downloads.
#   windows.sh [JOBS]
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${1:-$(nproc)}
scripts/setup.sh test
out=build/windows

# Build.
cmake -S tests/windows/probe -B "$out/probe" -DCMAKE_SYSTEM_NAME=Windows \
  -DCMAKE_CXX_COMPILER=x86_64-w64-mingw32-g++-posix -DCMAKE_BUILD_TYPE=Release
cmake --build "$out/probe" -j "$jobs"

# The downloads, made and tried.
scripts/windows-downloads.sh "$out/probe" "$jobs"
