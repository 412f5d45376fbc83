# When settinkit.dat cannot be written (a full file system, then a read-only one), the first write of a
# change warns, leaves the old file exactly as it was and writes the world to a recovery file under
# $XDG_DATA_HOME/lumiva/recovered; later writes and the close go to that same file, without warning again. The current directory is a small tmpfs of the test's own, so mounting
# needs root, as in CI; where it cannot be mounted the test fails rather than passing unchecked.
source "$(dirname "$0")/../lib.sh"
e2e_setup

mount -t tmpfs -o size=256k,mode=0755 lumiva-e2e "$E2E_WORK" || e2e_fail "cannot mount a tmpfs for the test (needs root)"
# Unmounted before the scratch folder is removed; lazily, should a process still stand in it.
trap '[ -n "${LUMIVA_PID:-}" ] && kill "$LUMIVA_PID" 2>/dev/null; umount -l "$E2E_WORK" 2>/dev/null; e2e_cleanup' EXIT
export XDG_DATA_HOME="$E2E_TMP/data"
recovered="$XDG_DATA_HOME/lumiva/recovered"

# A first run leaves the world of planet 0 alone, "Maa vaikuttaa" clear: the old file of both cases.
e2e_start_lumiva
e2e_lopeta
e2e_wait_exit 5
[ "$(stat -c %s "$E2E_WORK/settinkit.dat")" -eq 33 ] || e2e_fail "the first run left no world"
cp "$E2E_WORK/settinkit.dat" "$E2E_TMP/old.dat"
# The world at the second close: the same with "Maa vaikuttaa" checked.
{ head -c 32 "$E2E_TMP/old.dat"; printf '\xff'; } >"$E2E_TMP/edited.dat"

# Checks "Maa vaikuttaa", so that the world differs from the file, and expects the warning of the write
# that follows within a second; dismisses it, closes, and checks what each file holds afterwards.
edit_and_expect_recovery() {
  e2e_popup 600 500
  e2e_menu_choose 4
  sleep 1.5
  e2e_wait_windows 2
  e2e_shot "warning-$1"
  e2e_expect_not_black $((CLIENT_W / 2)) $((CLIENT_H / 2)) "the warning box ($1)"
  e2e_key Return
  e2e_wait_windows 1
  e2e_lopeta
  e2e_wait_exit 5
  [ "$LUMIVA_STATUS" -eq 0 ] || e2e_fail "lumiva ended with status $LUMIVA_STATUS ($1)"
  cmp "$E2E_TMP/old.dat" "$E2E_WORK/settinkit.dat" || e2e_fail "settinkit.dat changed ($1)"
  local files=("$recovered"/settinkit-*.dat)
  [ "${#files[@]}" -eq 1 ] && [ -f "${files[0]}" ] || e2e_fail "not exactly one recovery file ($1): ${files[*]}"
  cmp "$E2E_TMP/edited.dat" "${files[0]}" || e2e_fail "the recovery file does not hold the world ($1)"
  rm "${files[0]}"
}

# A full file system: the new file cannot be written, and the old one is left whole.
e2e_start_lumiva
dd if=/dev/zero of="$E2E_WORK/filler" bs=4k 2>/dev/null || true
edit_and_expect_recovery "full file system"
rm "$E2E_WORK/filler"

# A read-only file system: nothing in the folder can be written or replaced.
e2e_start_lumiva
mount -o remount,ro "$E2E_WORK" || e2e_fail "cannot make the tmpfs read-only"
edit_and_expect_recovery "read-only folder"
e2e_done
