# End-to-end helpers for lumiva.exe under Wine: the Linux cases' own helpers (a private X server with
# openbox, xdotool, screenshots, files), with the program started through Wine. A case sources this file,
# calls win_setup, drives the program, and ends with e2e_done. The run's Wine prefix (WINEPREFIX) is
# shared by the cases, one after another: each begins and ends with no Wine process of it running.
: "${LUMIVA_EXE:?LUMIVA_EXE names lumiva.exe}"
: "${WINEPREFIX:?WINEPREFIX names the Wine prefix of the run}"
: "${DIALOG_TEXT_EXE:?DIALOG_TEXT_EXE names dialog_text.exe, which reads the message boxes}"
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
WIN_HERE=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
export LUMIVA_BIN="$WIN_HERE/wine-lumiva.sh"
source "$WIN_HERE/../lib.sh"

# The popup's items by place: Windows' keys stop on a disabled item too, so "Planeetta" always counts.
WIN_VOIMA=2 WIN_UUSI=5 WIN_PLANEETTA=6 WIN_TEEKOO=7 WIN_TALLENNA=8 WIN_LATAA=9 WIN_LOPETA=10
WIN_MAA=4

# Ends every Wine process of the prefix and waits until its server is gone: a program started while the
# old server still shuts down would fail at once.
win_reset_wine() {
  wineserver -k 2>/dev/null || true
  wineserver -w 2>/dev/null || true
}

win_cleanup() {
  e2e_cleanup
  win_reset_wine
}

# The X server and window manager of e2e_setup, a Wine of this display, and a program folder of the case's
# own in E2E_TMP/ohjelma (lumiva.exe and its examples, as the zip holds them), where the dialogs open.
win_setup() {
  win_reset_wine
  e2e_setup
  trap win_cleanup EXIT
  # The Finnish keyboard has keys of their own for ä and ö: xdotool types them without remapping a key for
  # the moment, which a busy Wine may read too late.
  setxkbmap fi
  mkdir -p "$E2E_TMP/ohjelma"
  cp "$LUMIVA_EXE" "$E2E_TMP/ohjelma/lumiva.exe"
  [ ! -d "$(dirname "$LUMIVA_EXE")/examples" ] || cp -r "$(dirname "$LUMIVA_EXE")/examples" "$E2E_TMP/ohjelma/examples"
  export LUMIVA_EXE="$E2E_TMP/ohjelma/lumiva.exe"
}

# Opens the popup at X Y (default 900 700) and waits until it is on screen.
win_popup() {
  local shown
  shown=$(xdotool search --onlyvisible --pid "$LUMIVA_PID" 2>/dev/null | wc -l)
  e2e_popup "${1:-900}" "${2:-700}"
  local until=$((SECONDS + 10))
  until [ "$(xdotool search --onlyvisible --pid "$LUMIVA_PID" 2>/dev/null | wc -l)" -gt "$shown" ]; do
    [ "$SECONDS" -lt "$until" ] || e2e_fail "the popup did not open"
    sleep 0.05
  done
}

# Chooses item N of a popup opened at X Y (default 900 700).
win_menu() {
  win_popup "${2:-900}" "${3:-700}"
  e2e_menu_choose "$1"
}

# Types NAME into the open file dialog and confirms it; waits until the dialog has closed. The keys wait
# for the dialog to hold the focus: a busy Wine may still show the closing popup beside the window.
win_choose_file() {
  local until=$((SECONDS + 10))
  until [ "$(xdotool getwindowfocus getwindowname 2>/dev/null)" = "Valitse filu" ]; do
    [ "$SECONDS" -lt "$until" ] || e2e_fail "no file dialog took the focus"
    sleep 0.05
  done
  e2e_key ctrl+a
  xdotool type --delay 20 "$1"
  e2e_key Return
  e2e_wait_windows 1
}

# Prints the texts of the message box that lumiva.exe shows, a line each, as dialog_text.exe reads them.
win_dialog_text() { wine "$DIALOG_TEXT_EXE" Lumiva 2>/dev/null || true; }

# Prints the 32-bit little-endian integer at byte OFFSET of FILE (default the work folder's settinkit.dat).
win_field() { od -A n -t d4 -j "$1" -N 4 "${2:-$E2E_WORK/settinkit.dat}" | tr -d ' '; }
win_size() { stat -c %s "${1:-$E2E_WORK/settinkit.dat}"; }
