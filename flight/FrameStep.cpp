#include "flight/FrameStep.h"

#include <xmmintrin.h>

#include <bit>

namespace lumiva {
namespace {

// The planets are taken a few at a time, each value of the few in one vector register (or two, on the
// baseline path); only the sums into the velocity run one planet after another.
constexpr int lanes = 4;
using Floats = float __attribute__((vector_size(4 * lanes)));
using Doubles = double __attribute__((vector_size(8 * lanes)));
using Masks = long long __attribute__((vector_size(8 * lanes)));

// Lane by lane, in a form that the compiler turns into one instruction of the path's set.
[[gnu::always_inline]] inline Doubles widen(Floats f)
{
    Doubles d;
    for (int k = 0; k < lanes; ++k) d[k] = f[k];
    return d;
}

[[gnu::always_inline]] inline Floats narrow(Doubles d)
{
    Floats f;
    for (int k = 0; k < lanes; ++k) f[k] = static_cast<float>(d[k]);
    // The rounding is the point: GCC 12 would drop it where the floats are widened again, so they are
    // asked for here as they are.
    asm("" : "+x"(f));
    return f;
}

[[gnu::always_inline]] inline Doubles root(Doubles v)
{
    Doubles r;
    for (int k = 0; k < lanes; ++k) r[k] = __builtin_sqrt(v[k]);
    return r;
}

struct Velocity {
    float x, y;
};

/// What a few planets in a row each add to the velocity, one lane a planet.
struct Changes {
    Doubles x, y;
};

// Each planet adds 100 * size / d² pixels per frame to the velocity, along the unit vector from the
// satellite's centre to the planet's centre, where size is the mean of the box's width and height and d
// is the distance with each non-zero difference nudged 0.01 pixel further from 0. W is multiplied in
// and divided out again; it cancels but changes the rounding, and the path must be the same everywhere.
//
// Precisions: the planet's centre and size are formed in 64 bits and kept as 32-bit floats; dx and dy
// are 32-bit differences; from the nudge on everything is 64-bit.
//
// Centres that coincide give d = 0 and no direction: such a planet pulls nothing that frame. It adds
// -0.0, the one number whose sum with every velocity is that velocity itself; so do the lanes that
// `counted` leaves out.
[[gnu::always_inline]] inline Changes changesOf(const Box* const (&boxes)[lanes], Masks counted, float sx,
                                                float sy, Doubles Wd)
{
    // Each box is four floats in a row, Left, Top, Width, Height: four boxes make a 4 x 4 block that a
    // transpose turns into the four planets' Lefts, Tops, Widths and Heights.
    static_assert(sizeof(Box) == 4 * sizeof(float));
    __m128 rows[lanes];
    for (int k = 0; k < lanes; ++k) rows[k] = _mm_loadu_ps(&boxes[k]->Left);
    _MM_TRANSPOSE4_PS(rows[0], rows[1], rows[2], rows[3]);
    const Doubles Lp = widen(rows[0]);
    const Doubles Tp = widen(rows[1]);
    const Doubles Wp = widen(rows[2]);
    const Doubles Hp = widen(rows[3]);
    const Floats cx = narrow(Wp / 2.0 + Lp);
    const Floats cy = narrow(Hp / 2.0 + Tp);
    const Floats size = narrow((Hp + Wp) / 2.0);
    const Doubles dx32 = widen(cx - sx);
    const Doubles dy32 = widen(cy - sy);

    // 0.01 * sgn: +0.01, -0.01, or +0.0 for a zero (or a difference that is not a number).
    const Masks up = Masks{} | std::bit_cast<long long>(0.01);
    const Masks down = Masks{} | std::bit_cast<long long>(-0.01);
    const Doubles nudgeX = (Doubles)(((dx32 > 0) & up) | ((dx32 < 0) & down));
    const Doubles nudgeY = (Doubles)(((dy32 > 0) & up) | ((dy32 < 0) & down));
    const Doubles dx = dx32 + nudgeX;
    const Doubles dy = dy32 + nudgeY;
    const Doubles d = root(dx * dx + dy * dy);
    const Doubles ux = dx / d;
    const Doubles uy = dy / d;
    const Doubles k = ((widen(size) * 100.0) * Wd) / (d * d);

    const Masks pulls = ((dx32 != 0) | (dy32 != 0)) & counted;
    const Masks signBit = Masks{} | std::bit_cast<long long>(-0.0);
    return {(Doubles)(((Masks)((ux * k) / Wd) & pulls) | (signBit & ~pulls)),
            (Doubles)(((Masks)((uy * k) / Wd) & pulls) | (signBit & ~pulls))};
}

// The velocity takes each planet's change in index order and is rounded to 32 bits after every planet,
// not once per frame. That chain of sums is the frame's critical path: the processor works out the
// changes of the next few planets while it runs.
//
// Inlined into each path's function, so that the compiler builds it for that path's instruction set.
[[gnu::always_inline]] inline Velocity pullOfPlanets(const std::vector<Shape>& planets, int first, int last,
                                                     float sx, float sy, float W, Velocity v)
{
    const Doubles Wd = Doubles{} + static_cast<double>(W);
    const Masks laneIndex = {0, 1, 2, 3};
    // The changes of the four planets from `from` on; lanes beyond the highest planet repeat it and are
    // not counted.
    auto changesFrom = [&](int from) {
        const Box* boxes[lanes];
        for (int k = 0; k < lanes; ++k)
            boxes[k] = &planets[static_cast<std::size_t>(from + k <= last ? from + k : last)].box();
        return changesOf(boxes, from + laneIndex <= last, sx, sy, Wd);
    };
    // Whole fours, where no lane needs the test.
    auto changesOfFour = [&](int from) {
        const Shape* shapes = &planets[static_cast<std::size_t>(from)];
        const Box* boxes[lanes] = {&shapes[0].box(), &shapes[1].box(), &shapes[2].box(), &shapes[3].box()};
        return changesOf(boxes, ~Masks{}, sx, sy, Wd);
    };

    for (int i = first; i <= last; i += lanes) {
        const Changes now = i + lanes - 1 <= last ? changesOfFour(i) : changesFrom(i);
        for (int p = 0; p < lanes; ++p) {
            v.x = static_cast<float>(v.x + now.x[p]);
            v.y = static_cast<float>(v.y + now.y[p]);
            // Each sum must be rounded to 32 bits before the next is formed; GCC 12 would pack the two
            // sums into one vector and drop those roundings, so the floats are asked for here.
            asm("" : "+x"(v.x), "+x"(v.y));
        }
    }
    return v;
}

Velocity pullBaseline(const std::vector<Shape>& planets, int first, int last, float sx, float sy, float W,
                      Velocity v)
{
    return pullOfPlanets(planets, first, last, sx, sy, W, v);
}

[[gnu::target("avx2")]] Velocity pullAvx2(const std::vector<Shape>& planets, int first, int last, float sx,
                                          float sy, float W, Velocity v)
{
    return pullOfPlanets(planets, first, last, sx, sy, W, v);
}

}  // namespace

bool canRun(PullPath path)
{
    return path == PullPath::Baseline || __builtin_cpu_supports("avx2");
}

PullPath fastestPath()
{
    return canRun(PullPath::Avx2) ? PullPath::Avx2 : PullPath::Baseline;
}

void pullAndMove(Scene& scene, float W)
{
    pullAndMove(scene, W, fastestPath());
}

void pullAndMove(Scene& scene, float W, PullPath path)
{
    Shape& satellite = scene.Satelliitti;
    const float sx = satellite.Left() + W / 2;
    const float sy = satellite.Top() + W / 2;

    // Planet 0 is the Earth's gravity body and pulls only while "Maa vaikuttaa" is checked.
    const int last = scene.upperBound();
    const int first = scene.checked.ÖörthiJoo ? 0 : 1;
    const Velocity before{scene.NopeusX, scene.NopeusY};
    const Velocity after = path == PullPath::Avx2
                               ? pullAvx2(scene.planets(), first, last, sx, sy, W, before)
                               : pullBaseline(scene.planets(), first, last, sx, sy, W, before);
    scene.NopeusX = after.x;
    scene.NopeusY = after.y;

    // Left first, then Top, each sum formed in 64 bits and kept in the shape as a 32-bit float.
    satellite.setLeft(static_cast<float>(static_cast<double>(satellite.Left()) + scene.NopeusX));
    satellite.setTop(static_cast<float>(static_cast<double>(satellite.Top()) + scene.NopeusY));
}

}  // namespace lumiva
