#!/usr/bin/env bash
# Resident memory over repeated dialogs: the real window under Xvfb with openbox opens and cancels each of
# its dialogs (save, open, colour, input box, warning, question) COUNT times (default 200), after a few opens
# to warm up, and prints the growth of the resident memory and of the heap in use for each.
# Usage: bench/app/dialogs.sh BUILD_DIR [COUNT]   (BUILD_DIR configured with -DLUMIVA_BENCH=ON)
set -euo pipefail
build=$(realpath "${1:?usage: dialogs.sh BUILD_DIR [COUNT]}")
count=${2:-200}
export LUMIVA_BIN="$build/bench/app/dialog_probe"
source "$(dirname "$0")/../../tests/e2e/lib.sh"
e2e_setup
# A folder with something to list, as a user's would have.
for i in $(seq 20); do head -c $((i * 100)) /dev/zero >"$E2E_WORK/kenttä$i.dat"; done
mkdir -p "$E2E_WORK/vanhat"
(cd "$E2E_WORK" && "$LUMIVA_BIN" "$count" 2>/dev/null) |
  awk '{ printf "%-9s %d opens: resident %+.0f KB (%.1f -> %.1f MB), %+.2f KB an open; heap in use %+.0f KB\n",
         $1, $3, $6 - $5, $5 / 1024, $6 / 1024, ($6 - $5) / $3, $9 - $8 }'
