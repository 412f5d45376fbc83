# Under a Wayland compositor that dies, Qt's Wayland plugin ends the program at once, running no code of
# ours: Lumiva ends, and settinkit.dat is whole, as the last write of a finished change left it. (No input
# can be sent there; killed.sh stands for the edits.)
source "$(dirname "$0")/../lib.sh"

E2E_TMP=$(mktemp -d /tmp/lumiva-e2e.XXXXXX)
cleanup() {
  [ -n "${LUMIVA_PID:-}" ] && kill "$LUMIVA_PID" 2>/dev/null || true
  [ -n "${WESTON_PID:-}" ] && kill "$WESTON_PID" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$E2E_TMP"
}
trap cleanup EXIT
mkdir -p "$E2E_TMP/work" "$E2E_TMP/xdg" "$E2E_TMP/config"
chmod 700 "$E2E_TMP/xdg"
export XDG_RUNTIME_DIR="$E2E_TMP/xdg" XDG_CONFIG_HOME="$E2E_TMP/config" HOME="$E2E_TMP"
unset DISPLAY

weston --backend=headless-backend.so --socket=lumiva-test --idle-time=0 >"$E2E_TMP/weston.log" 2>&1 &
WESTON_PID=$!
until=$((SECONDS + 30))
until [ -S "$XDG_RUNTIME_DIR/lumiva-test" ]; do
  [ "$SECONDS" -lt "$until" ] || e2e_fail "weston did not start: $(cat "$E2E_TMP/weston.log")"
  sleep 0.05
done

# A world of planet 0 and one more, as an earlier run left it.
world=$(mktemp "$E2E_TMP/world.XXXXXX")
printf '\x01\x00\x00\x00' >"$world"
for v in 312 240 55 55 128 800 500 55 55 255 7 0; do
  printf "\\x$(printf %02x $((v & 255)))\\x$(printf %02x $((v >> 8 & 255)))\\x00\\x00" >>"$world"
done
printf '\xff' >>"$world"
cp "$world" "$E2E_TMP/work/settinkit.dat"

(cd "$E2E_TMP/work" && exec env QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY=lumiva-test "$LUMIVA_BIN" \
  >"$E2E_TMP/lumiva.log" 2>&1) &
LUMIVA_PID=$!
# The window is up once the compositor knows a client surface; a second more lets start-up finish.
sleep 2
kill -0 "$LUMIVA_PID" 2>/dev/null || e2e_fail "lumiva did not start under weston: $(cat "$E2E_TMP/lumiva.log")"

kill -KILL "$WESTON_PID"
wait "$WESTON_PID" 2>/dev/null || true
WESTON_PID=
e2e_wait_exit 10
[ "$LUMIVA_STATUS" -ne 0 ] || e2e_fail "lumiva ended with status 0 after losing its compositor"
grep -q "Wayland connection broke" "$E2E_TMP/lumiva.log" ||
  e2e_fail "lumiva did not run on the compositor: $(cat "$E2E_TMP/lumiva.log")"
cmp "$world" "$E2E_TMP/work/settinkit.dat" || e2e_fail "settinkit.dat is not the whole world"
[ "$(ls -A "$E2E_TMP/work")" = settinkit.dat ] || e2e_fail "something was left beside it: $(ls -A "$E2E_TMP/work")"
e2e_done
