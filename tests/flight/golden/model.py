#!/usr/bin/python3
"""Lumiva's flight worked out independently, in Python with numpy's 32-bit floats.

Writes a handful of seeded scenes and the path the satellite must take in each, for the C++ flight to
match bit for bit on every machine and every instruction set, and sharp scenes whose paths tell apart
pulls that are wrong only below 32-bit precision (WRONG_PULLS, SHARP_KEPT):

    model.py FOLDER     writes FOLDER/NAME.scene and FOLDER/NAME.path for every scene
    model.py --search   finds the sharp scenes to keep (SHARP_KEPT), in a few seconds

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
from fractions import Fraction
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


def nudged(d32):
    """A 32-bit difference in 64 bits, moved 0.01 further from 0 unless it is 0."""
    return d32.astype(f64) + 0.01 * np.sign(d32).astype(f64)


def distance(dx, dy):
    return np.sqrt(dx * dx + dy * dy)


def k_of(size, Wd, dx, dy, d):
    return ((size * 100) * Wd) / (d * d)


def change_of(u, d, k, Wd):
    """What a planet adds to the velocity along the axis of u, which is dx or dy."""
    return ((u / d) * k) / Wd


def pull(dx32, dy32, size, Wd, nudge=nudged, distance=distance, k=k_of, change=change_of):
    """What each planet adds to the velocity, x and y, and whether it pulls at all. The steps are the
    flight's; the wrong pulls below swap some of them for others."""
    dx = nudge(dx32)
    dy = nudge(dy32)
    d = distance(dx, dy)
    kk = k(size, Wd, dx, dy, d)
    return change(dx, d, kk, Wd), change(dy, d, kk, Wd), d != 0


class Planets:
    """What does not move during a flight: the pulling planets' centres and sizes, and the launch width."""

    def __init__(self, scene):
        boxes = np.vstack([np.asarray(scene.earth, dtype=f32).reshape(1, 4), scene.planets])
        if not scene.earth_pulls:
            boxes = boxes[1:]
        L, T, Wp, Hp = (boxes[:, i].astype(f64) for i in range(4))
        self.cx = (Wp / 2 + L).astype(f32)
        self.cy = (Hp / 2 + T).astype(f32)
        self.size = ((Hp + Wp) / 2).astype(f32).astype(f64)
        self.W = f32(scene.satellite[0])
        self.Wd = f64(self.W)


def frame(planets, state, pull=pull, added=None):
    """The satellite's state after one frame from `state`: every planet's pull, then the move. The velocity
    takes each planet's change as a 64-bit sum kept as a 32-bit float, or as `added(v, change)` says. A
    planet centred on the satellite divides by 0, which numpy is to keep quiet about (`quietly`)."""
    left, top, vx, vy = state
    W = planets.W
    sx = f32(left) + W / f32(2)
    sy = f32(top) + W / f32(2)
    changes_x, changes_y, pulls = pull(planets.cx - sx, planets.cy - sy, planets.size, planets.Wd)
    changes = zip(changes_x[pulls].tolist(), changes_y[pulls].tolist())
    if added:
        for change_x, change_y in changes:
            vx = added(vx, change_x)
            vy = added(vy, change_y)
    else:
        for change_x, change_y in changes:
            vx = round32(vx + change_x)
            vy = round32(vy + change_y)
    return round32(left + vx), round32(top + vy), vx, vy


def quietly():
    return np.errstate(divide="ignore", invalid="ignore")


def fly(scene):
    """The satellite's state at launch and after every frame."""
    planets = Planets(scene)
    SW, SH = (float(v) for v in scene.window)
    path = [launch(scene)]
    with quietly():
        for _ in range(scene.frames):
            state = frame(planets, path[-1])
            assert all(math.isfinite(v) for v in state), scene.name
            path.append(state)
            left, top, _, _ = state
            if left < 0 or top < 0 or left > SW or top > SH:
                break
    return path


# Pulls that are wrong only below 32-bit precision: another order of the 64-bit operations, a fused
# multiply-add (one rounding where the flight has two), the nudge's constant at 32 bits. Each gives the
# same path as the flight's own pull in almost every frame of an ordinary scene; the sharp scenes below
# are kept because each of these changes their paths. The nudge worked out in 32 bits, which ordinary scenes
# already tell apart, is among them as a check on the search.

def fused(a, b, c):
    """a * b + c rounded once, as a fused multiply-add gives it."""
    return float(Fraction(a) * Fraction(b) + Fraction(c))


fused_lanes = np.vectorize(fused, otypes=[f64])


def wrong_pull(**steps):
    """The pull with the named steps done otherwise."""
    return lambda dx32, dy32, size, Wd: pull(dx32, dy32, size, Wd, **steps)


def in_32_bits(d32):
    return (d32 + f32(0.01) * np.sign(d32)).astype(f64)


# name: (pull, how the velocity takes each change, when not as a 64-bit sum kept as a 32-bit float)
WRONG_PULLS = {
    "d from a fused multiply-add, dx * dx fused": (
        wrong_pull(distance=lambda dx, dy: np.sqrt(fused_lanes(dx, dx, dy * dy))), None),
    "d from a fused multiply-add, dy * dy fused": (
        wrong_pull(distance=lambda dx, dy: np.sqrt(fused_lanes(dy, dy, dx * dx))), None),
    "d by hypot": (wrong_pull(distance=np.hypot), None),
    "d * d as dx * dx + dy * dy": (
        wrong_pull(k=lambda size, Wd, dx, dy, d: ((size * 100) * Wd) / (dx * dx + dy * dy)), None),
    "k divided by d twice": (wrong_pull(k=lambda size, Wd, dx, dy, d: ((size * 100) * Wd) / d / d), None),
    "W cancelled out": (wrong_pull(k=lambda size, Wd, dx, dy, d: (size * 100) / (d * d),
                                   change=lambda u, d, k, Wd: (u / d) * k), None),
    "k divided by W before the unit vector": (
        wrong_pull(change=lambda u, d, k, Wd: (u / d) * (k / Wd)), None),
    "unit vector divided by W before k": (wrong_pull(change=lambda u, d, k, Wd: ((u / d) / Wd) * k), None),
    "unit vector folded into k": (wrong_pull(change=lambda u, d, k, Wd: ((u * k) / d) / Wd), None),
    "unit vector by the reciprocal of d": (
        wrong_pull(change=lambda u, d, k, Wd: ((u * (1 / d)) * k) / Wd), None),
    "nudge by the 32-bit 0.01": (
        wrong_pull(nudge=lambda d32: d32.astype(f64) + float(f32(0.01)) * np.sign(d32).astype(f64)), None),
    # The unit vector and k / W of each planet, for a velocity that takes u * (k / W) + v in one rounding.
    "change added by a fused multiply-add": (
        wrong_pull(change=lambda u, d, k, Wd: np.column_stack([u / d, k / Wd])),
        lambda v, uk: round32(fused(uk[0], uk[1], v))),
    "nudge in 32 bits": (wrong_pull(nudge=in_32_bits), None),
}


def degrees(n):
    """The launch angle command's radians for n degrees."""
    return f32((math.atan(1) * n) / 45)


def scenes():
    """The scenes. Each draws its planets, and its launch angle (whole degrees, as the angle command takes
    them) and power, from its own seed; the seeds are ones whose flights last long. The sharp scenes follow
    them (SHARP_KEPT)."""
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

    made += [sharp_scene(n) for n in SHARP_KEPT]
    return made


# Sharp scenes: the satellite flies along a row, or falls along a column, towards a pair of planets that
# mirror each other across its line, with no velocity across the line at launch. Across the line the
# pair's two pulls are exact opposites, so that after the first frame the velocity across it is what the
# first one's 64-bit change leaves when it is rounded to 32 bits and taken away again: the change's last
# bits, which another order of the operations changes now and then. model.py --search draws candidate
# scenes from SHARP_SEED and keeps a few whose first frames between them tell every wrong pull apart, in
# rows and in columns, SHARP_COVER times each; later frames, whose velocity across the line is no longer
# 0 at the start, tell some of them apart again.
SHARP_SEED = 1
SHARP_KEPT = [1134, 1630, 1880, 2133, 2243, 2470, 2758, 2825]
SHARP_FRAMES = 100
SHARP_COVER = 2


def sharp_candidates():
    """Candidate scenes without end: the launch angle in degrees, the power, whether the Earth pulls, and
    the pair: how far ahead along the line, how far off it on either side, and its width and height. Down
    a column only a power of 0 has no velocity across the line: the satellite falls towards the pair."""
    r = random.Random(SHARP_SEED)
    while True:
        angle = r.choice((0, 90))
        power = r.randrange(2, 13) if angle == 0 else 0
        earth_pulls = angle == 0 and r.random() < 0.5
        yield (angle, power, earth_pulls, r.uniform(-300, 900), r.randrange(40, 2400) / 4,
               [r.randrange(8, 90), r.randrange(8, 90)])


def sharp_scene(n, candidate=None):
    """Candidate scene `n`."""
    if candidate is None:
        candidate = next(c for i, c in zip(range(n + 1), sharp_candidates()) if i == n)
    angle, power, earth_pulls, ahead, offset, sides = candidate
    name = "sharp-%s-%d" % ("row" if angle == 0 else "column", n)
    earth = (5e4, 5e4, 55, 55)
    alone = Scene(name, (1e5, 1e5), earth, (9, 9), degrees(angle), power, earth_pulls, SHARP_FRAMES, [])
    left, top, vx, vy = launch(alone)
    centre = (float(f32(left) + f32(4.5)), float(f32(top) + f32(4.5)))
    along, across = (0, 1) if angle == 0 else (1, 0)
    planets = []
    for side in (-1, 1):
        box = [0, 0] + sides
        box[along] = centre[along] + ahead - sides[along] / 2
        box[across] = centre[across] + side * offset - sides[across] / 2
        planets.append(box)
    scene = Scene(name, alone.window, earth, (9, 9), alone.angle, power, earth_pulls, SHARP_FRAMES, planets)
    # Nothing across the line at launch, and the pair's centres on quarter pixels, exactly opposite.
    assert (vx, vy)[across] == 0, name
    centres = Planets(scene)
    off_line = (centres.cx, centres.cy)[across][-2:].astype(f64) - centre[across]
    assert off_line[0] == -off_line[1] == -offset, name
    return scene


def told_apart(scene):
    """The wrong pulls that give another state than the flight's own pull after the scene's first frame."""
    planets = Planets(scene)
    start = launch(scene)
    with quietly():
        right = hexes(frame(planets, start))
        return {name for name, (wrong, added) in WRONG_PULLS.items()
                if hexes(frame(planets, start, wrong, added)) != right}


def hexes(state):
    """The state's values as their hex floats, which tell -0 from 0."""
    return [hexf(v) for v in state]


def covered(told):
    """How often each wrong pull is told apart in rows and in columns, by scenes with these names and sets
    of wrong pulls told apart."""
    count = {(wrong, line): 0 for wrong in WRONG_PULLS for line in ("row", "column")}
    for name, wrongs in told:
        for wrong in wrongs:
            count[wrong, name.split("-")[1]] += 1
    return count


def search(tries=3000):
    """The candidate scenes to keep: of the first `tries`, each time the one that adds most to what is
    told apart too seldom yet."""
    told = []
    for n, candidate in zip(range(tries), sharp_candidates()):
        scene = sharp_scene(n, candidate)
        told.append((n, scene.name, told_apart(scene)))
    kept = []
    while True:
        count = covered((name, wrongs) for n, name, wrongs in told if n in kept)
        short = {key for key, times in count.items() if times < SHARP_COVER}
        if not short:
            return sorted(kept)
        gain, n = max((len({(w, name.split("-")[1]) for w in wrongs} & short), n) for n, name, wrongs in told
                      if n not in kept)
        if gain == 0:
            sys.exit("model.py: %d candidates leave %s told apart too seldom" % (tries, sorted(short)))
        kept.append(n)


# Seeds whose flights last long, all but one the full 2000 frames, found by trying seeds 1 to 40.
SEEDS = {
    "earth-alone": 40, "earth-off-line": 40, "one-planet-fractional": 27, "tiny-planets": 24,
    "negative-power": 30, "fractional-300": 40, "huge-boxes": 40, "crowd-1000": 23, "crowd-5000": 11,
    "centred-on-satellite": 32,
}


def main():
    if sys.argv[1:] == ["--search"]:
        print("SHARP_KEPT = %s" % search())
        return
    if len(sys.argv) != 2:
        sys.exit("usage: model.py FOLDER | model.py --search")
    folder = Path(sys.argv[1])
    folder.mkdir(parents=True, exist_ok=True)
    made = scenes()
    for scene in made:
        (folder / (scene.name + ".scene")).write_text(scene.text())
        path = fly(scene)
        (folder / (scene.name + ".path")).write_text(
            "".join(" ".join(hexf(v) for v in state) + "\n" for state in path))
    # The sharp scenes still tell every wrong pull apart as often as they were kept for.
    count = covered((scene.name, told_apart(scene)) for scene in made if scene.name.startswith("sharp-"))
    short = sorted(key for key, times in count.items() if times < SHARP_COVER)
    if short:
        sys.exit("model.py: the sharp scenes tell these apart too seldom: %s" % short)


if __name__ == "__main__":
    main()
