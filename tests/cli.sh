#!/usr/bin/env bash
# The command line answers on the terminal with no display at all, and refuses what it does not know,
# Qt's own options included (they would retitle the window or mirror its menu). A start with no display
# to open says so in one line and ends with a status of its own.
set -euo pipefail
lumiva=${1:?usage: cli.sh LUMIVA VERSION}
version=${2:?usage: cli.sh LUMIVA VERSION}
out=$(mktemp) err=$(mktemp)
failed=0

runtime=$(mktemp -d)  # the home and runtime folders, for the starts that get as far as the display
trap 'rm -rf "$out" "$err" "$runtime"' EXIT

# [VARIABLE=VALUE...] ARGUMENTS | status | stdout must hold | stderr must hold
while IFS='|' read -r arguments status want_out want_err; do
  read -r -a words <<<"$arguments"
  settings=()
  while [ ${#words[@]} -gt 0 ] && [[ ${words[0]} == [A-Z]*=* ]]; do
    settings+=("${words[0]}")
    words=("${words[@]:1}")
  done
  got=0
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u XDG_DATA_HOME HOME="$runtime" \
    XDG_RUNTIME_DIR="$runtime" "${settings[@]}" timeout 10 "$lumiva" "${words[@]}" >"$out" 2>"$err" || got=$?
  problem=""
  [ "$got" -eq "$status" ] || problem="status $got, not $status"
  [ -z "$want_out" ] && [ -s "$out" ] && problem="$problem; printed on stdout"
  [ -n "$want_out" ] && ! grep -qF -- "$want_out" "$out" && problem="$problem; stdout lacks \"$want_out\""
  [ -z "$want_err" ] && [ -s "$err" ] && problem="$problem; printed on stderr"
  [ -n "$want_err" ] && ! grep -qF -- "$want_err" "$err" && problem="$problem; stderr lacks \"$want_err\""
  [ "$status" -eq 3 ] && [ "$(wc -l <"$err")" -ne 1 ] && problem="$problem; not one line on stderr"
  if [ -n "$problem" ]; then
    echo "lumiva $arguments: ${problem#; }" >&2
    sed 's/^/  stdout: /' "$out" >&2
    sed 's/^/  stderr: /' "$err" >&2
    failed=1
  fi
done <<EOF_CASES
--version|0|Lumiva $version|
-v|0|Lumiva $version|
--help|0|--desktop      pidä kenttä kansiossa|
-h|0|Käyttö: lumiva [valitsin] [TIEDOSTO]|
--desktop --help|0|-v, --version  näytä Lumivan versio|
--nonsense|2||tuntematon valitsin "--nonsense"
-qwindowtitle Muu|2||tuntematon valitsin "-qwindowtitle"
-platform offscreen|2||tuntematon valitsin "-platform"
-x --version|2||Katso: lumiva --help
--desktop=yes|2||valitsin "--desktop=yes" ei ota arvoa
|3||lumiva: ei näyttöä: DISPLAY ja WAYLAND_DISPLAY puuttuvat ympäristöstä
--desktop|3||lumiva: ei näyttöä: DISPLAY ja WAYLAND_DISPLAY puuttuvat ympäristöstä
DISPLAY=:65000|3||lumiva: näyttöä ei voi avata (DISPLAY=:65000)
WAYLAND_DISPLAY=lumiva-none QT_QPA_PLATFORM=wayland|3||näyttöä ei voi avata (QT_QPA_PLATFORM=wayland, WAYLAND_DISPLAY=lumiva-none)
a.dat --desktop b.dat|2||ylimääräinen argumentti "b.dat": Lumiva avaa yhden tiedoston kerrallaan
-- --help a.dat|2||ylimääräinen argumentti "a.dat"
EOF_CASES
exit "$failed"
