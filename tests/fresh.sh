#!/usr/bin/env bash
# The README's commands on a fresh Debian: a minbase system made with mmdebstrap from this machine's own
# package sources, a clone of this checkout's commit in it, and there `scripts/run.sh` up to a visible
# window on an X server of the test's own, then `scripts/package.sh` up to its package. A package that
# either script needs but does not install stops it there, and the test fails with what it said.
#
# Usage: fresh.sh REPO WORK. WORK keeps the packages that apt downloaded between runs (they are read
# beside the machine's own apt cache); the system itself is made anew each time and removed after.
# Needs root, as CI is: mmdebstrap, mounts and chroot.
set -euo pipefail
repo=${1:?usage: fresh.sh REPO WORK}
work=${2:?usage: fresh.sh REPO WORK}
fail() {
  echo "fresh: $*" >&2
  exit 1
}
[ "$(id -u)" -eq 0 ] || fail "making and entering a system takes root, which this test does not have"
command -v mmdebstrap >/dev/null || fail "mmdebstrap is not installed (scripts/setup.sh test installs it)"
commit=$(git -C "$repo" rev-parse HEAD) || fail "$repo is not a git checkout"

root="$work/root"
debs="$work/debs"
mkdir -p "$work" "$debs"
# Each mount lives in a mount namespace of its own command, so none outlives it; --one-file-system keeps
# a removal that meets one anyway from reaching into the machine's own folders.
remove_root() {
  if [ -d "$root" ]; then
    findmnt -rn -o TARGET | grep -qF "$root" && fail "something is still mounted under $root"
    rm -rf --one-file-system "$root"
  fi
}
xvfb="" lumiva=""
cleanup() {
  set +e
  [ -n "$lumiva" ] && kill -- "-$lumiva" 2>/dev/null
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
  wait 2>/dev/null
  set -e
  remove_root
}
trap cleanup EXIT
remove_root

# Runs COMMAND in the new system with proc, /dev, the X socket folder and the apt cache mounted: apt
# finds there what the machine has already downloaded (read only, beside what earlier runs kept) and
# downloads the rest itself, as a fresh machine with no cache downloads everything. It becomes that
# command, in a process group of its own, so call it in a subshell.
inside() {
  exec setsid unshare -m --propagation private bash -c '
    set -e
    # A new session is a scheduling group of its own: it keeps the priority that the test was given.
    echo "$(nice)" >/proc/self/autogroup 2>/dev/null || true
    root=$1 debs=$2 overlay=$3
    shift 3
    mount -t proc proc "$root/proc"
    mount --rbind /dev "$root/dev"
    mkdir -p "$root/tmp/.X11-unix" "$overlay"
    mount --bind /tmp/.X11-unix "$root/tmp/.X11-unix"
    cache=$root/var/cache/apt/archives
    mount -t overlay overlay -o "lowerdir=/var/cache/apt/archives,upperdir=$debs,workdir=$overlay" "$cache" \
      2>/dev/null || mount --bind "$debs" "$cache"
    exec chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 "$@"
  ' inside "$root" "$debs" "$work/overlay" "$@"
}

sources=()
for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources; do
  [ -s "$file" ] && sources+=("$file")
done
[ ${#sources[@]} -gt 0 ] || fail "this machine names no package sources"
echo "fresh: a minbase Debian 12 with git, from ${sources[*]}"
unshare -m --propagation private mmdebstrap --quiet --variant=minbase --include=git,ca-certificates \
  bookworm "$root" "${sources[@]}" >"$work/mmdebstrap.log" 2>&1 ||
  { cat "$work/mmdebstrap.log" >&2; fail "mmdebstrap could not make the system"; }
git clone --quiet "$repo" "$root/src"
git -C "$root/src" checkout --quiet --detach "$commit"
echo "fresh: commit $commit cloned into it"

exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb=$!
for _ in $(seq 200); do [ "$(wc -l <"$work/display")" -ge 1 ] && break; sleep 0.05; done
exec 3>&-
[ "$(wc -l <"$work/display")" -ge 1 ] || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
export DISPLAY=":$(head -1 "$work/display")"

# The first README command, as a new user types it in the home folder. It ends by becoming the program;
# until then, its group holds the build's processes too.
inside DISPLAY="$DISPLAY" bash -c 'cd && exec /src/scripts/run.sh' >"$work/run.log" 2>&1 &
lumiva=$!
deadline=$((SECONDS + 1500))
said() {
  echo "fresh: scripts/run.sh said, at the end:" >&2
  tail -n 40 "$work/run.log" | sed 's/^/    /' >&2
}
window=""
until window=$(xdotool search --onlyvisible --name '^Lumiva$' 2>/dev/null | head -1) && [ -n "$window" ]; do
  if ! kill -0 "$lumiva" 2>/dev/null; then
    said
    fail "scripts/run.sh ended before a window showed"
  fi
  [ "$SECONDS" -lt "$deadline" ] || { said; fail "no window showed within 25 minutes"; }
  sleep 1
done
# The Earth is drawn: the window is not a black or an empty one, once it has had time to paint.
drawn() {
  local brightness
  brightness=$(import -window "$window" -colorspace gray -format '%[fx:maxima]' info: 2>/dev/null) &&
    awk -v b="$brightness" 'BEGIN { exit !(b > 0.2) }'
}
# Generous: the test may run at the lowest priority beside busy ones.
deadline=$((SECONDS + 120))
until drawn; do
  [ "$SECONDS" -lt "$deadline" ] && kill -0 "$lumiva" 2>/dev/null || { said; fail "the window shows nothing"; }
  sleep 0.5
done
kill "$lumiva"
wait "$lumiva" || true
lumiva=""
echo "fresh: scripts/run.sh built Lumiva and showed its window"

(inside bash -c 'cd /src && scripts/package.sh') >"$work/package.log" 2>&1 || {
  echo "fresh: scripts/package.sh said, at the end:" >&2
  tail -n 40 "$work/package.log" | sed 's/^/    /' >&2
  fail "scripts/package.sh failed"
}
deb=$(tail -n 1 "$work/package.log")
[ -f "$root$deb" ] || fail "scripts/package.sh named no package: $deb"
echo "fresh: scripts/package.sh made $(basename "$deb")"
