#!/usr/bin/env bash
# Builds the whole program for arm64 against Debian's arm64 Qt 6 and runs its widget tests under qemu, on
# Qt's offscreen platform (test-arm64.sh runs the unit tests).
#
# The arm64 packages that installing qt6-base-dev:arm64 beside the native Qt would add are fetched with
# apt, from the machine's own Debian sources, into a folder of their own and unpacked there: the machine
# itself gains no foreign architecture and no package.
#   test-arm64-program.sh [JOBS]
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${1:-$(nproc)}
root=$PWD/build/arm64-program
sysroot=$root/sysroot
apt=$root/apt

if [ ! -e "$sysroot/.complete" ]; then
  rm -rf "$apt" "$sysroot"
  mkdir -p "$apt/lists/partial" "$apt/cache/archives/partial" "$apt/sources" "$apt/debs" "$sysroot"
  [ -e /etc/apt/sources.list ] && cp /etc/apt/sources.list "$apt/sources/machine.list"
  [ -e /etc/apt/sources.list.d/debian.sources ] && cp /etc/apt/sources.list.d/debian.sources "$apt/sources/"
  cat > "$apt/apt.conf" <<CONF
Dir::Etc::SourceList "$apt/sources/none";
Dir::Etc::SourceParts "$apt/sources";
Dir::State::Lists "$apt/lists";
Dir::Cache "$apt/cache";
APT::Architectures { "$(dpkg --print-architecture)"; "arm64"; };
CONF
  export APT_CONFIG=$apt/apt.conf
  apt-get update -q
  # Only the arm64 packages of the installation; the native ones it would bring up to date are left be.
  apt-get -s install --no-install-recommends qt6-base-dev:arm64 | awk '/^Inst [^ ]+:arm64 /{print $2}' \
    > "$apt/packages"
  (cd "$apt/debs" && apt-get download -q $(cat "$apt/packages"))
  for deb in "$apt"/debs/*.deb; do dpkg-deb -x "$deb" "$sysroot"; done
  touch "$sysroot/.complete"
fi

cmake -S . -B "$root/build" -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/aarch64-linux-gnu-qt.cmake" \
      -DLUMIVA_ARM64_SYSROOT="$sysroot" -DLUMIVA_GTEST_SOURCE=/usr/src/googletest -DCMAKE_BUILD_TYPE=Release
cmake --build "$root/build" -j "$jobs"
file "$root/build/toolkit/qt/lumiva"

# Left out under qemu's user mode: the tests that run their own executable again (death tests of the
# "threadsafe" style), which needs the kernel to hand arm64 programs to qemu (binfmt_misc, which a
# container usually lacks), and the tests that start another program with QProcess, whose way of starting
# a process qemu 7.2 does not carry out.
exclude=(-E 'ATerminationSignalInsideADialog|TerminationSignalsTest|DesktopHandoverTest')
echo "test-arm64-program.sh: under qemu the tests that start a process are left out: ${exclude[1]}" >&2
ctest --test-dir "$root/build" --output-on-failure -j "$jobs" -L widget "${exclude[@]}"
