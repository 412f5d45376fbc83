# A display at 150 %: Windows tells the program 144 dots per inch, and the window shows the same world in
# logical pixels, every box half as large again on screen, with the pointer's places in logical pixels too.
source "$(dirname "$0")/../lib.sh"
win_setup

restore_dpi() {
  wine reg delete 'HKCU\Control Panel\Desktop' /v LogPixels /f >/dev/null 2>&1 || true
  win_cleanup
}
trap restore_dpi EXIT
wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 144 /f >/dev/null 2>&1
wineserver -w

e2e_start_lumiva
e2e_shot scaled
# The satellite's centre (367, 267.5) and the Earth's (339.5, 267.5), at 1.5 device pixels to a logical one.
e2e_expect_pixel 550 401 ffff00
e2e_expect_not_black 509 401 "the Earth"
e2e_expect_pixel 600 401 000000
# "Uusi planeetta" at the device pixel 900, 600: the planet's corner at the logical 600, 400, 55 x 55 wide.
win_menu "$WIN_UUSI" 900 600
sleep 1.5
[ "$(win_field 24)" -eq 600 ] && [ "$(win_field 28)" -eq 400 ] || e2e_fail "the planet is at $(win_field 24),$(win_field 28), not in logical pixels"
e2e_shot planet
e2e_expect_not_black 941 641 "the new planet's centre"
win_menu "$WIN_LOPETA"
e2e_wait_exit 10
e2e_done
