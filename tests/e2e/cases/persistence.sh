# The program shows the world kept in settinkit.dat, and "Lopeta" writes exactly that world back,
# without the tail of the longer file that was there. When the close autosave cannot be written, the
# program warns and still ends.
source "$(dirname "$0")/../lib.sh"
e2e_setup

# Little-endian fields: le32 VALUE prints four bytes; a planet is left, top, width, height, colour 0x00BBGGRR.
le32() { local v=$(($1 & 0xFFFFFFFF)); printf "\\x$(printf %02x $((v & 255)))\\x$(printf %02x $((v >> 8 & 255)))\\x$(printf %02x $((v >> 16 & 255)))\\x$(printf %02x $((v >> 24 & 255)))"; }
planet() { le32 "$1"; le32 "$2"; le32 "$3"; le32 "$4"; le32 "$5"; }
world() {
  le32 2
  planet 400 300 60 60 0x00800000  # planet 0, under the Earth picture
  planet 800 200 100 100 0x000000FF  # red
  planet 200 600 80 40 0x0000FF00  # green
  le32 7
  le32 0x3F000000  # launch angle 0.5
  printf '\xff'    # "Maa vaikuttaa" checked
}
world >"$E2E_TMP/expected.dat"
[ "$(stat -c %s "$E2E_TMP/expected.dat")" -eq 73 ] || e2e_fail "the prepared world is not 73 bytes"
{ cat "$E2E_TMP/expected.dat"; head -c 200 /dev/zero | tr '\0' '\252'; } >"$E2E_WORK/settinkit.dat"

e2e_start_lumiva
e2e_shot loaded
e2e_expect_pixel 850 250 FF0000
e2e_expect_pixel 240 620 00FF00
# The Earth picture moved onto planet 0's box; where the design put it is empty now.
e2e_expect_not_black 430 330 "the Earth picture on planet 0"
e2e_expect_pixel 339 267 000000
# The satellite sits on the rim at the file's angle: centre (1 + cos 0.5) * 30 + 400, (1 + sin 0.5) * 30 + 300.
e2e_expect_pixel 456 344 FFFF00 8

e2e_lopeta 900 700
e2e_wait_exit 5
cmp "$E2E_TMP/expected.dat" "$E2E_WORK/settinkit.dat" || e2e_fail "settinkit.dat does not hold exactly the world"

# A folder standing where settinkit.dat should be: nothing can replace it.
e2e_start_lumiva
rm "$E2E_WORK/settinkit.dat"
mkdir "$E2E_WORK/settinkit.dat"
e2e_lopeta 900 700
# Without the warning the program would be gone at once; the box sits over the window's centre.
sleep 1
kill -0 "$LUMIVA_PID" 2>/dev/null || e2e_fail "the program ended without warning that the world was not saved"
e2e_shot warning
e2e_expect_not_black $((CLIENT_W / 2)) $((CLIENT_H / 2)) "the warning box"
e2e_key Return
e2e_wait_exit 5
[ -d "$E2E_WORK/settinkit.dat" ] || e2e_fail "the folder in the autosave's place was replaced"
e2e_done
