#!/usr/bin/env bash
# Installs what Lumiva needs on Debian 12: `setup.sh run` what building and running need, `setup.sh
# package` that and what making the Debian package needs, `setup.sh test` all of it, the Windows build's
# tools and the test tools.
set -euo pipefail

run_packages=(
  cmake g++ make
  qt6-base-dev libgl-dev
  qt6-translations-l10n  # the dialogs' Finnish buttons
)
package_packages=(
  dpkg-dev  # dpkg-buildflags, and dpkg-shlibdeps for the package's dependencies
  file      # CPack's way of finding the programs among the package's files
)
# The Windows program and its downloads, made and tested by scripts/windows.sh.
windows_packages=(
  g++-mingw-w64-x86-64-posix  # the program, with std::thread
  wine wine64                 # the Windows tests
  nsis python3                # the installer; the icon and the zip
  unzip icoutils              # the downloads' test
)
test_packages=(
  pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  qt6-base-private-dev                                    # the pen's widget test hands events in as a platform does
  clang libclang-rt-14-dev                               # the fuzzer
  xvfb xauth xdotool imagemagick openbox x11-utils xclip  # the end-to-end tests
  dbus                                                    # a session bus of the tests' own: the desktop hand-over
  at-spi2-core python3-pyatspi gir1.2-atspi-2.0 python3-gi  # the accessible tree, read as a screen reader does
  libglib2.0-bin shared-mime-info                         # a desktop's launcher (gio), the world files' type
  desktop-file-utils appstream lintian librsvg2-bin       # the install and package tests, the icon's PNGs
  man-db groff-base                                       # the manual pages' check
  weston qt6-wayland                                      # the end-to-end test of a compositor that dies
  python3-numpy                                           # the flight's independent model
  g++-aarch64-linux-gnu qemu-user-static googletest       # the logic's tests for arm64
  stress-ng                                               # the flight benchmark on a busy machine
  mmdebstrap                                              # a fresh Debian for the README's commands
  libxdamage-dev                                          # the benchmarks' watcher of the window from outside
  valgrind                                                # scripts/start-order.sh: the functions start-up runs
  g++-mingw-w64-x86-64-posix wine wine64 x11-xkb-utils    # the Windows program, built here, tested under Wine
)

case "${1:-}" in
  run) packages=("${run_packages[@]}") ;;
  package) packages=("${run_packages[@]}" "${package_packages[@]}") ;;
  test) packages=("${run_packages[@]}" "${package_packages[@]}" "${windows_packages[@]}" "${test_packages[@]}") ;;
  *) echo "usage: setup.sh run|package|test" >&2; exit 2 ;;
esac

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null || { echo "setup: installing ${missing[*]} needs root or sudo" >&2; exit 1; }
  sudo="sudo"
fi
# Through env: sudo clears the caller's environment, and a package must never stop to ask a question.
# Another install running at the same time (a second build, the desktop's updater) is waited for.
wait_for_lock=(-o DPkg::Lock::Timeout=600)
$sudo env DEBIAN_FRONTEND=noninteractive apt-get "${wait_for_lock[@]}" update -q
$sudo env DEBIAN_FRONTEND=noninteractive apt-get "${wait_for_lock[@]}" install -y -q --no-install-recommends "${missing[@]}"
