#!/usr/bin/env bash
# Makes the Debian package lumiva_VERSION-REVISION_ARCH.deb in OUT (default build/package/out), from a
# Release build in BUILD (default build/package) made with Debian's hardening flags. The same commit gives
# the same package, byte for byte: its times come from the commit, its owners are root and its entries
# are sorted.
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
out=$(realpath -m "${1:-$repo/build/package/out}")
build=$(realpath -m "${2:-$repo/build/package}")
cd "$repo"
scripts/setup.sh package

# Every time inside the package is the commit's; outside a clone, the latest changelog entry's.
if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
  SOURCE_DATE_EPOCH=$(git log -1 --format=%ct 2>/dev/null) ||
    SOURCE_DATE_EPOCH=$(dpkg-parsechangelog -l desktop/changelog -S Timestamp)
fi
export SOURCE_DATE_EPOCH
# The modes of what the install stages are the install's own, whatever the caller's umask.
umask 022

# Debian's flags (fortified functions, stack protector, read-only relocations bound at start), with the
# build folder's path mapped away like the source's, so that no path of this machine reaches the program.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cxxflags="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS) -ffile-prefix-map=$build=."
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DCMAKE_UNITY_BUILD=ON -DLUMIVA_TESTS=OFF \
  -DCMAKE_CXX_FLAGS="$cxxflags" -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" >/dev/null
cmake --build "$build" -j "$(nproc)" >"$build/build.log" 2>&1 || { cat "$build/build.log" >&2; exit 1; }

mkdir -p "$out"
cpack --config "$build/CPackConfig.cmake" -B "$out" >"$out/cpack.log" 2>&1 || { cat "$out/cpack.log" >&2; exit 1; }
ls "$out"/lumiva_*.deb
