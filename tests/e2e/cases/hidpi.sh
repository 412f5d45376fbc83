# On a screen scaled by 2 the scene keeps its logical coordinates: everything is drawn twice as large.
source "$(dirname "$0")/../lib.sh"
e2e_setup
export QT_SCALE_FACTOR=2
e2e_start_lumiva
e2e_shot scaled
e2e_expect_pixel 734 534 FFFF00 8            # the satellite's centre, logical (367, 267)
e2e_expect_not_black 640 534 "the Earth"    # logical (320, 267)
e2e_expect_pixel 620 534 000000              # logical (310, 267), left of planet 0
e2e_lopeta 1200 800
e2e_wait_exit 5
e2e_done
