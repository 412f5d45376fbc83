# A kill -9 at any moment finds each planet in settinkit.dat where it was let go: a write that comes in the
# middle of a drag holds the world of the last release, never a place on the way. And the hidden temporary
# file that a crash in the middle of a write leaves is gone after the next start.
source "$(dirname "$0")/../lib.sh"
e2e_setup
field() { od -A n -t d4 -j "$1" -N 4 "$E2E_WORK/settinkit.dat" | tr -d ' '; }
at() { xdotool mousemove $((ORIGIN_X + $1)) $((ORIGIN_Y + $2)); }

printf 'a world of a crash' >"$E2E_WORK/.lumiva-424242"
printf 'not ours' >"$E2E_WORK/.lumiva-notours"
e2e_start_lumiva
[ ! -e "$E2E_WORK/.lumiva-424242" ] || e2e_fail "the temporary a crash left is still there after a start"
[ -e "$E2E_WORK/.lumiva-notours" ] || e2e_fail "a file not of the program's naming was removed"

# Planet 1 at (300, 300) and planet 2 at (700, 300), written.
e2e_popup 300 300
e2e_menu_choose 5
e2e_popup 700 300
e2e_menu_choose 5
sleep 1.5
[ "$(stat -c %s "$E2E_WORK/settinkit.dat")" -eq 73 ] || e2e_fail "the two planets were not written"

# Planet 1 taken by its inside and let go 100 further right and down; at once planet 2, taken and moved
# slowly for a second, so that the write of the first release comes in the middle of the second drag.
at 327 327; sleep 0.1
xdotool mousedown 1
for step in 1 2 3 4; do at $((327 + 25 * step)) $((327 + 25 * step)); sleep 0.02; done
xdotool mouseup 1
at 727 327
xdotool mousedown 1
for step in $(seq 10); do at $((727 + 15 * step)) $((327 + 20 * step)); sleep 0.1; done
xdotool mouseup 1
kill -KILL "$LUMIVA_PID"
e2e_wait_exit 5
[ "$(field 24)" -eq 400 ] && [ "$(field 28)" -eq 400 ] ||
  e2e_fail "planet 1 is at $(field 24),$(field 28), not where it was let go"
[ "$(field 44)" -eq 700 ] && [ "$(field 48)" -eq 300 ] ||
  e2e_fail "planet 2 is at $(field 44),$(field 48), a place of its drag, not its start"
e2e_done
