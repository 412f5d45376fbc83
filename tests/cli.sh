#!/usr/bin/env bash
# The command line answers on the terminal with no display at all, and refuses what it does not know,
# Qt's own options included (they would retitle the window or mirror its menu).
set -euo pipefail
lumiva=${1:?usage: cli.sh LUMIVA VERSION}
version=${2:?usage: cli.sh LUMIVA VERSION}
out=$(mktemp) err=$(mktemp)
trap 'rm -f "$out" "$err"' EXIT
failed=0

# ARGUMENTS | status | stdout must hold | stderr must hold
while IFS='|' read -r arguments status want_out want_err; do
  read -r -a words <<<"$arguments"
  got=0
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM timeout 10 "$lumiva" "${words[@]}" >"$out" 2>"$err" || got=$?
  problem=""
  [ "$got" -eq "$status" ] || problem="status $got, not $status"
  [ -z "$want_out" ] && [ -s "$out" ] && problem="$problem; printed on stdout"
  [ -n "$want_out" ] && ! grep -qF -- "$want_out" "$out" && problem="$problem; stdout lacks \"$want_out\""
  [ -z "$want_err" ] && [ -s "$err" ] && problem="$problem; printed on stderr"
  [ -n "$want_err" ] && ! grep -qF -- "$want_err" "$err" && problem="$problem; stderr lacks \"$want_err\""
  if [ -n "$problem" ]; then
    echo "lumiva $arguments: ${problem#; }" >&2
    sed 's/^/  stdout: /' "$out" >&2
    sed 's/^/  stderr: /' "$err" >&2
    failed=1
  fi
done <<EOF_CASES
--version|0|Lumiva $version|
-v|0|Lumiva $version|
--help|0|--desktop      pidä maailma kansiossa|
-h|0|Käyttö: lumiva [valitsin] [TIEDOSTO]|
--desktop --help|0|-v, --version  näytä Lumivan versio|
--nonsense|2||tuntematon valitsin "--nonsense"
-qwindowtitle Muu|2||tuntematon valitsin "-qwindowtitle"
-platform offscreen|2||tuntematon valitsin "-platform"
-x --version|2||Katso: lumiva --help
--desktop=yes|2||valitsin "--desktop=yes" ei ota arvoa
a.dat --desktop b.dat|2||ylimääräinen argumentti "b.dat": Lumiva avaa yhden tiedoston kerrallaan
-- --help a.dat|2||ylimääräinen argumentti "a.dat"
EOF_CASES
exit "$failed"
