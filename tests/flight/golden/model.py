#!/usr/bin/python3
"""Lumiva's flight worked out independently, in Python with numpy's 32-bit floats.

Writes a handful of seeded scenes and the path the satellite must take in each, for the C++ flight to
match bit for bit on every machine and every instruction set:

    model.py FOLDER     writes FOLDER/NAME.scene and FOLDER/NAME.path for every scene

A .scene file holds one item a line, every float as a hex float of its 32-bit value:
    window SW SH          the client area
    earth L T W H         planet 0's box, which the Earth picture covers too
    satellite W H         the satellite's size
    angle A               the launch angle in radians
    power P               the launch power, a 32-bit integer
    earthPulls 0|1        whether "Maa vaikuttaa" is checked
    frames N              how many frames to fly at most
    planet L T W H        planets 1 and up, one line each
A .path file holds the satellite's Left, Top, NopeusX and NopeusY, first at launch and then after every
frame's move, until the satellite leaves the window or the frames run out.

Every width follows the flight's precision rules, not any one implementation:
- launch velocity: power times the 64-bit cosine or sine, kept as a 32-bit float;
- launch point: (cos a + 1) * W / 2 + L - w / 2 and (sin a + 1) * H / 2 + T - h / 2 in 64 bits, kept
  as 32-bit floats;
- satellite centre: Left or Top plus half the launch width, 32-bit;
- planet centre Wp / 2 + Lp, Hp / 2 + Tp and size (Hp + Wp) / 2 formed in 64 bits, kept as 32-bit;
- dx, dy: 32-bit differences; the nudge of 0.01 * sgn, d, the unit vector, k = ((size * 100) * W) / (d * d)
  and the change (u * k) / W in 64 bits;
- the velocity: old value plus one planet's change in 64 bits, kept as a 32-bit float after every planet,
  x before y;
- the move: Left + NopeusX, then Top + NopeusY, in 64 bits, kept as 32-bit floats;
- the stop test: Left < 0, Top < 0, Left > SW or Top > SH ends the flight.
A planet whose centre is the satellite's (d = 0) pulls nothing that frame.
"""

import math
import random
import struct
import sys
from pathlib import Path

import numpy as np

f32 = np.float32
f64 = np.float64
_single = struct.Struct("<f")


def round32(x):
    """A Python float (64 bits) kept as a 32-bit float, nearest with ties to even; too large is an error."""
    return _single.unpack(_single.pack(x))[0]


def hexf(x):
    return float(x).hex()


class Scene:
    def __init__(self, name, window, earth, satellite, angle, power, earth_pulls, frames, planets):
        self.name = name
        self.window = [f32(v) for v in window]
        self.earth = [f32(v) for v in earth]
        self.satellite = [f32(v) for v in satellite]
        self.angle = f32(angle)
        self.power = int(power)
        assert -2**31 <= self.power < 2**31
        self.earth_pulls = bool(earth_pulls)
        self.frames = frames
        self.planets = np.asarray(planets, dtype=f32).reshape(-1, 4)

    def text(self):
        lines = ["window " + " ".join(hexf(v) for v in self.window),
                 "earth " + " ".join(hexf(v) for v in self.earth),
                 "satellite " + " ".join(hexf(v) for v in self.satellite),
                 "angle " + hexf(self.angle),
                 "power %d" % self.power,
                 "earthPulls %d" % self.earth_pulls,
                 "frames %d" % self.frames]
        lines += ["planet " + " ".join(hexf(v) for v in box) for box in self.planets]
        return "\n".join(lines) + "\n"


def launch(scene):
    """The satellite's Left, Top, NopeusX and NopeusY at launch."""
    L, T, W, H = (float(v) for v in scene.earth)
    w, h = (float(v) for v in scene.satellite)
    a = float(scene.angle)
    left = round32((math.cos(a) + 1) * W / 2 + L - w / 2)
    top = round32((math.sin(a) + 1) * H / 2 + T - h / 2)
    vx = round32(scene.power * math.cos(a))
    vy = round32(scene.power * math.sin(a))
    return left, top, vx, vy


def fly(scene):
    """The satellite's state at launch and after every frame."""
    boxes = np.vstack([np.asarray(scene.earth, dtype=f32).reshape(1, 4), scene.planets])
    if not scene.earth_pulls:
        boxes = boxes[1:]
    # What does not move during the flight: the planets' centres and sizes.
    L, T, Wp, Hp = (boxes[:, i].astype(f64) for i in range(4))
    cx = (Wp / 2 + L).astype(f32)
    cy = (Hp / 2 + T).astype(f32)
    size = ((Hp + Wp) / 2).astype(f32).astype(f64)
    SW, SH = (float(v) for v in scene.window)
    W = f32(scene.satellite[0])
    Wd = f64(W)

    left, top, vx, vy = launch(scene)
    path = [(left, top, vx, vy)]
    with np.errstate(divide="ignore", invalid="ignore"):
        for _ in range(scene.frames):
            sx = f32(left) + W / f32(2)
            sy = f32(top) + W / f32(2)
            dx32 = cx - sx
            dy32 = cy - sy
            dx = dx32.astype(f64) + 0.01 * np.sign(dx32).astype(f64)
            dy = dy32.astype(f64) + 0.01 * np.sign(dy32).astype(f64)
            d = np.sqrt(dx * dx + dy * dy)
            k = ((size * 100) * Wd) / (d * d)
            changes_x = ((dx / d) * k) / Wd
            changes_y = ((dy / d) * k) / Wd
            pulls = d != 0
            for cxn, cyn in zip(changes_x[pulls].tolist(), changes_y[pulls].tolist()):
                vx = round32(vx + cxn)
                vy = round32(vy + cyn)
            left = round32(left + vx)
            top = round32(top + vy)
            assert all(math.isfinite(v) for v in (left, top, vx, vy)), scene.name
            path.append((left, top, vx, vy))
            if left < 0 or top < 0 or left > SW or top > SH:
                break
    return path


def degrees(n):
    """The launch angle command's radians for n degrees."""
    return f32((math.atan(1) * n) / 45)


def scenes():
    """The scenes. Each draws its planets, and its launch angle (whole degrees, as the angle command takes
    them) and power, from its own seed; the seeds are ones whose flights last long."""
    made = []

    def box(r, x, y, spread, side_low, side_high):
        return [x + r.uniform(-spread, spread), y + r.uniform(-spread, spread),
                r.uniform(side_low, side_high), r.uniform(side_low, side_high)]

    def scene(name, seed, window, earth, satellite, powers, earth_pulls, planets=lambda r: []):
        r = random.Random(seed)
        angle = degrees(r.randrange(0, 361))
        power = r.randrange(powers[0], powers[1] + 1)
        made.append(Scene(name, window, earth, satellite, angle, power, earth_pulls, 2000, planets(r)))

    # The Earth alone and pulling, fast enough to get away; and not pulling: a straight line.
    scene("earth-alone", SEEDS["earth-alone"], (1e5, 1e5), (5e4, 5e4, 55, 55), (9, 9), (21, 26), True)
    scene("earth-off-line", SEEDS["earth-off-line"], (5000, 5000), (2500, 2500, 55, 55), (9, 9), (1, 2), False)

    # One planet beside the Earth, on fractional boxes.
    scene("one-planet-fractional", SEEDS["one-planet-fractional"], (1e5, 1e5), (5e4 + 0.375, 5e4 - 0.625, 55.25, 54.75),
          (9, 9), (15, 25), True, lambda r: [box(r, 5e4, 5e4, 300, 20.5, 80.25)])

    # Planets of 1 x 1 and 2 x 2 strewn round the Earth, at fractional places.
    scene("tiny-planets", SEEDS["tiny-planets"], (1e5, 1e5), (5e4, 5e4, 55, 55), (9, 9), (2, 20), True,
          lambda r: [[5e4 + r.uniform(-400, 400), 5e4 + r.uniform(-400, 400), 1 + i % 2, 1 + i % 2] for i in range(40)])

    # A smaller satellite than designed, taller than wide, with a negative power: towards the Earth.
    scene("negative-power", SEEDS["negative-power"], (1e5, 1e5), (5e4, 5e4, 70, 40), (7, 12), (-25, -15), True,
          lambda r: [box(r, 5e4, 5e4, 3000, 5, 60) for _ in range(11)])

    # Three hundred planets on fractional boxes, the Earth off.
    scene("fractional-300", SEEDS["fractional-300"], (1e5, 1e5), (5e4 + 0.5, 5e4 - 0.25, 55, 55), (9, 9), (2, 20),
          False, lambda r: [box(r, 5e4, 5e4, 6000, 3, 90) for _ in range(299)])

    # Boxes beyond 2^24, where 32-bit floats are whole even numbers and coarser, with sides to match.
    # Some lie near the satellite's way, so that their pull counts against the coarse positions.
    scene("huge-boxes", SEEDS["huge-boxes"], (1.5e8, 1.5e8), (6e7, 6e7, 2e6, 3e6), (9, 9), (3, 12), True,
          lambda r: [box(r, 6e7, 6e7, 3e4, 1e3, 1e5) for _ in range(30)] +
                    [box(r, 6e7, 6e7, 4e7, 1e5, 3e7) for _ in range(19)])

    # A thousand and five thousand planets round the Earth.
    for count in (1000, 5000):
        name = "crowd-%d" % count
        scene(name, SEEDS[name], (1e5, 1e5), (5e4, 5e4, 55, 55), (9, 9), (2, 20), True,
              lambda r: [box(r, 5e4, 5e4, 20000, 10, 60) for _ in range(count - 1)])

    # A planet of 1 x 1 centred on the satellite at launch, one in its column and one in its row: no pull
    # from the first in the first frame, and no nudge across from the other two.
    earth = (3e4 + 0.5, 3e4 + 0.25, 55, 55)
    seed = SEEDS["centred-on-satellite"]
    scene("centred-on-satellite", seed, (6e4, 6e4), earth, (9, 9), (20, 30), False)
    left, top, _, _ = launch(made[-1])
    sx = float(f32(left) + f32(4.5))
    sy = float(f32(top) + f32(4.5))
    scene("centred-on-satellite", seed, (6e4, 6e4), earth, (9, 9), (20, 30), False,
          lambda r: [[sx - 0.5, sy - 0.5, 1, 1], [sx - 2, sy + 900, 4, 30], [sx - 1200, sy - 3, 40, 6]])
    del made[-2]
    centred = made[-1].planets[0]
    assert float(f32(0.5 + float(centred[0]))) == sx and float(f32(0.5 + float(centred[1]))) == sy
    return made


# Seeds whose flights last long, all but one the full 2000 frames, found by trying seeds 1 to 40.
SEEDS = {
    "earth-alone": 40, "earth-off-line": 40, "one-planet-fractional": 27, "tiny-planets": 24,
    "negative-power": 30, "fractional-300": 40, "huge-boxes": 40, "crowd-1000": 23, "crowd-5000": 11,
    "centred-on-satellite": 32,
}


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: model.py FOLDER")
    folder = Path(sys.argv[1])
    folder.mkdir(parents=True, exist_ok=True)
    for scene in scenes():
        (folder / (scene.name + ".scene")).write_text(scene.text())
        path = fly(scene)
        (folder / (scene.name + ".path")).write_text(
            "".join(" ".join(hexf(v) for v in state) + "\n" for state in path))


if __name__ == "__main__":
    main()
