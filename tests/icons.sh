#!/usr/bin/env bash
# The committed PNG icons are what scripts/icons.sh makes from the SVG today: a changed SVG needs them made
# again.
set -euo pipefail
source=$(cd "$(dirname "$0")/.." && pwd)
fresh=$(mktemp -d)
trap 'rm -rf "$fresh"' EXIT
"$source/scripts/icons.sh" "$fresh"
failed=0
for png in "$fresh"/*/apps/*.png; do
  committed="$source/desktop/icons/${png#"$fresh"/}"
  differing=$(compare -metric AE "$png" "$committed" null: 2>&1) || true
  [ "$differing" = 0 ] || { echo "icons: ${png#"$fresh"/} differs in $differing pixels; run scripts/icons.sh" >&2; failed=1; }
done
exit "$failed"
