# A world that went to the recovery folder, newer than settinkit.dat, is offered at the next start in
# this folder: a question that names it, No by default. No keeps settinkit.dat's world and asks again at the
# next start; Yes loads the recovered one, and the close then keeps it in settinkit.dat, after which no
# start asks any more.
source "$(dirname "$0")/../lib.sh"
e2e_setup
recovered="$HOME/.local/share/lumiva/recovered"

# A recovery file the real way: another program's world copied over settinkit.dat, then a change here.
e2e_start_lumiva
e2e_popup 300 300
e2e_menu_choose 5  # "Uusi planeetta"
sleep 1.5
# Theirs: the same world with "Maa vaikuttaa" checked.
{ head -c 52 "$E2E_WORK/settinkit.dat"; printf '\xff'; } >"$E2E_TMP/theirs.dat"
cp "$E2E_TMP/theirs.dat" "$E2E_WORK/settinkit.dat"
e2e_popup 600 300
e2e_menu_choose 5
sleep 1.5
e2e_wait_windows 2  # the message of the recovery file
e2e_key Return
e2e_wait_windows 1
e2e_lopeta
e2e_wait_exit 5
files=("$recovered"/settinkit-*.dat)
[ "${#files[@]}" -eq 1 ] && [ "$(stat -c %s "${files[0]}")" -eq 73 ] || e2e_fail "no recovery file of two planets: ${files[*]}"
cp "${files[0]}" "$E2E_TMP/recovered.dat"

# Starts Lumiva and expects the question, naming the recovery file, over a window that already shows
# settinkit.dat's world.
start_and_expect_question() {
  e2e_start_lumiva
  e2e_wait_windows 2
  e2e_shot "question-$1"
  e2e_expect_not_black $((CLIENT_W / 2)) $((CLIENT_H / 2)) "the question box ($1)"
}

start_and_expect_question no
e2e_key Return  # No, the default
e2e_wait_windows 1
e2e_lopeta
e2e_wait_exit 5
cmp "$E2E_TMP/theirs.dat" "$E2E_WORK/settinkit.dat" || e2e_fail "No did not keep settinkit.dat's world"

start_and_expect_question yes
e2e_key alt+k  # "Kyllä"
e2e_wait_windows 1
e2e_lopeta
e2e_wait_exit 5
cmp "$E2E_TMP/recovered.dat" "$E2E_WORK/settinkit.dat" || e2e_fail "Yes did not load the recovered world"

e2e_start_lumiva
sleep 1
[ "$(xdotool search --onlyvisible --pid "$LUMIVA_PID" 2>/dev/null | wc -l)" -eq 1 ] ||
  e2e_fail "the question came again after the recovered world was loaded"
e2e_lopeta
e2e_wait_exit 5
e2e_done
