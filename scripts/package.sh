#!/usr/bin/env bash
# Makes the Debian package lumiva_VERSION_ARCH.deb in OUT (default build/package/out). Given BUILD, packages
# that finished Release build; otherwise makes one in build/package first.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-}
out=${2:-build/package/out}
if [ -z "$build" ]; then
  build=build/package
  cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DLUMIVA_TESTS=OFF >/dev/null
  cmake --build "$build" -j "$(nproc)"
fi
mkdir -p "$out"
cpack --config "$build/CPackConfig.cmake" -B "$out" >"$out/cpack.log" 2>&1 || { cat "$out/cpack.log" >&2; exit 1; }
ls "$out"/lumiva_*.deb
