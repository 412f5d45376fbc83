#!/usr/bin/env bash
# Two builds of one commit give the same Debian package, byte for byte: the one made here from the checkout
# (package.sh) and the one that the fresh system made from a clone of the commit (fresh.sh), in another
# folder, with its files as new as the clone, on a system with no more installed than the scripts ask for.
#   reproducible.sh REPO HERE FRESH   (HERE and FRESH: the folders the two tests kept their packages in)
set -euo pipefail
repo=${1:?usage: reproducible.sh REPO HERE FRESH}
here=${2:?usage: reproducible.sh REPO HERE FRESH}
fresh=${3:?usage: reproducible.sh REPO HERE FRESH}
fail() { echo "reproducible: $*" >&2; exit 1; }

deb=$(ls "$here"/lumiva_*.deb 2>/dev/null) || fail "package.sh kept no package in $here"
[ -f "$fresh/commit" ] || fail "fresh.sh kept no package in $fresh"
commit=$(git -C "$repo" rev-parse HEAD)
[ "$(cat "$fresh/commit")" = "$commit" ] || fail "the fresh system's package is of $(cat "$fresh/commit"), not of $commit"
# The package here is of the checkout as it is, the fresh one of the commit.
changed=$(git -C "$repo" status --porcelain --untracked-files=no)
[ -z "$changed" ] || fail "the checkout differs from its commit, which the fresh system built; commit first:
$changed"
cmp "$deb" "$fresh/$(basename "$deb")" || fail "two builds of the same commit differ"
echo "reproducible: $(basename "$deb"), the same from both builds"
