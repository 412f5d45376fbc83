#!/usr/bin/env bash
# Makes docs/screenshot.png, the README's and the AppStream file's picture, from the real program under
# Xvfb: a world of planets, the satellite in flight among them with its path on.
set -euo pipefail
cd "$(dirname "$0")/.."
out=$PWD/docs/screenshot.png
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DCMAKE_UNITY_BUILD=ON >/dev/null
cmake --build build/release -j "$(nproc)" --target lumiva >/dev/null
export LUMIVA_BIN=$PWD/build/release/toolkit/qt/lumiva
source tests/e2e/lib.sh
e2e_setup

# The world file: planet count less one, each planet's left, top, width, height and 0x00BBGGRR colour,
# the launch power, the launch angle in radians, and 0: "Maa vaikuttaa" off, so the Earth lets go.
perl -e 'print pack("l<", (@ARGV - 3) / 5 - 1), map({ pack("l<", /^0x/ ? hex : $_) } @ARGV[0 .. $#ARGV - 3]),
         pack("l<", $ARGV[-3]), pack("f<", $ARGV[-2]), pack("C", $ARGV[-1])' -- \
  300 260 60 60 0x00804000 \
  560 150 110 110 0x000040FF \
  700 430 70 70 0x0000C0FF \
  420 520 140 140 0x00FF8000 \
  180 120 50 50 0x00FF00FF \
  860 250 40 40 0x0000FF00 \
  6 0.25 0 >"$E2E_WORK/settinkit.dat"

e2e_start_lumiva
# J turns the path on: the line shows where the satellite has been.
e2e_key j
e2e_popup 1100 900
e2e_menu_choose 1
# Two seconds into the flight the satellite is among the planets, bending towards them.
sleep 2
e2e_shot flight
convert "$LAST_SHOT" -crop "1000x720+$ORIGIN_X+$ORIGIN_Y" +repage -strip "$out"
e2e_lopeta
e2e_wait_exit 5
echo "screenshot: $out"
