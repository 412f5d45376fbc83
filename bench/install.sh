#!/usr/bin/env bash
# How long `cmake --install` and the uninstall target take when the install's root already holds many
# folders, as /usr does: the install notes every folder that was there, so that its record names only the
# ones it made, and writes its record again after each of its steps. The median and range of RUNS installs
# and uninstalls (default 7) into a scratch root with FOLDERS folders (default 33,000, about as many as a
# desktop system's /usr).
# Usage: bench/install.sh BUILD_DIR [RUNS] [FOLDERS]   (any configured and built build folder)
set -euo pipefail
build=$(realpath "${1:?usage: install.sh BUILD_DIR [RUNS] [FOLDERS]}")
runs=${2:-7}
folders=${3:-33000}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
record="$build/install_record.txt"
[ ! -e "$record" ] || { echo "install.sh: $record holds installs of its own; uninstall them first" >&2; exit 1; }

root="$work/root"
mkdir -p "$root/usr/share"
(cd "$root/usr/share" && for i in $(seq $((folders / 110))); do mkdir -p "d$i"/{a,b,c,d,e,f,g,h,i,j}/{1,2,3,4,5,6,7,8,9,10}; done)
there=$(find "$root" -type d | wc -l)

ms() { echo $(($(date +%s%N) / 1000000)); }
installs=() uninstalls=()
for _ in $(seq "$runs"); do
  start=$(ms)
  DESTDIR="$root" cmake --install "$build" --prefix /usr >/dev/null
  installs+=($(($(ms) - start)))
  start=$(ms)
  cmake --build "$build" --target uninstall >/dev/null
  uninstalls+=($(($(ms) - start)))
done
[ "$(find "$root" -type d | wc -l)" -eq "$there" ] || { echo "install.sh: the uninstall left folders behind" >&2; exit 1; }
median() { sort -n | awk '{ v[NR] = $1 } END { printf "median %d (min %d, max %d) over %d runs", v[int((NR + 1) / 2)], v[1], v[NR], NR }'; }
echo "among $there folders: install, ms: $(printf '%s\n' "${installs[@]}" | median)"
echo "among $there folders: uninstall, ms: $(printf '%s\n' "${uninstalls[@]}" | median)"
