// The vectorised pull for x86-64; other processors take the portable path.
#if defined(__x86_64__)

#include <emmintrin.h>

#include <bit>

#include "flight/PullPaths.h"

namespace lumiva::pull {
namespace {

// The planets are taken a few at a time, each value of the few in one lane of a vector register; only the
// sums into the velocity run one planet after another. A register holds four 64-bit lanes with AVX2 and
// two with the baseline set: wider vectors there would be split in halves, and GCC 12 then works their
// comparisons out lane by lane, with branches.
template <int lanes>
struct Vectors;
template <>
struct Vectors<2> {
    using Doubles = double __attribute__((vector_size(16)));
    using Masks = long long __attribute__((vector_size(16)));
    /// One 32-bit value of each planet, then another: two rows of lanes side by side.
    using Rows = float __attribute__((vector_size(16)));
};
template <>
struct Vectors<4> {
    using Doubles = double __attribute__((vector_size(32)));
    using Masks = long long __attribute__((vector_size(32)));
    using Rows = float __attribute__((vector_size(32)));
};
// Four 32-bit lanes, one register on either path; the lanes beyond the planets taken are not used.
using Floats = float __attribute__((vector_size(16)));

// Lane by lane, in a form that the compiler turns into one instruction of the path's set (with a shuffle
// for the second row).
template <int lanes, int row = 0, typename Source>
[[gnu::always_inline]] inline auto widen(Source f)
{
    typename Vectors<lanes>::Doubles d;
    for (int k = 0; k < lanes; ++k) d[k] = f[row * lanes + k];
    return d;
}

template <typename Doubles>
[[gnu::always_inline]] inline Floats narrow(Doubles d)
{
    Floats f;
    if constexpr (sizeof(d) == sizeof(__m128d)) {
        // Written lane by lane, two lanes come out as two scalar conversions and shuffles.
        f = (Floats)_mm_cvtpd_ps((__m128d)d);
    } else {
        for (int k = 0; k < static_cast<int>(sizeof(d) / sizeof(d[0])); ++k) f[k] = static_cast<float>(d[k]);
    }
    // The rounding is the point: GCC 12 would drop it where the floats are widened again, so they are
    // asked for here as they are.
    asm("" : "+x"(f));
    return f;
}

template <typename Doubles>
[[gnu::always_inline]] inline Doubles root(Doubles v)
{
    Doubles r;
    for (int k = 0; k < static_cast<int>(sizeof(v) / sizeof(v[0])); ++k) r[k] = __builtin_sqrt(v[k]);
    return r;
}

// The second row in the place of the first and the first in the place of the second.
template <int lanes, typename Rows>
[[gnu::always_inline]] inline Rows swapRows(Rows r)
{
    if constexpr (lanes == 4)
        return __builtin_shufflevector(r, r, 4, 5, 6, 7, 0, 1, 2, 3);
    else
        return __builtin_shufflevector(r, r, 2, 3, 0, 1);
}

// Whether any lane of a comparison's result is true.
template <int lanes, typename Results>
[[gnu::always_inline]] inline bool anyLane(Results r)
{
    if constexpr (lanes == 4)
        return _mm_movemask_ps((__m128)(__builtin_shufflevector(r, r, 0, 1, 2, 3) |
                                        __builtin_shufflevector(r, r, 4, 5, 6, 7))) != 0;
    else
        return _mm_movemask_ps((__m128)r) != 0;
}

/// What a few planets in a row each add to the velocity, one lane a planet.
template <int lanes>
struct Changes {
    typename Vectors<lanes>::Doubles x, y;
};

/// The boxes of a few planets: their Lefts, then their Tops; their Widths, then their Heights.
template <int lanes>
struct Boxes {
    typename Vectors<lanes>::Rows corners, sizes;
};

// Each box is four floats in a row, Left, Top, Width, Height: two boxes interleave into their Lefts and
// Tops and their Widths and Heights; four make a 4 x 4 block that a transpose turns into the four
// planets' Lefts, Tops, Widths and Heights.
template <int lanes>
[[gnu::always_inline]] inline Boxes<lanes> load(const Box* const (&boxes)[lanes])
{
    static_assert(sizeof(Box) == 4 * sizeof(float));
    __m128 rows[lanes];
    for (int k = 0; k < lanes; ++k) rows[k] = _mm_loadu_ps(&boxes[k]->Left);
    if constexpr (lanes == 4) {
        _MM_TRANSPOSE4_PS(rows[0], rows[1], rows[2], rows[3]);
        const Floats L = rows[0], T = rows[1], W = rows[2], H = rows[3];
        return {__builtin_shufflevector(L, T, 0, 1, 2, 3, 4, 5, 6, 7),
                __builtin_shufflevector(W, H, 0, 1, 2, 3, 4, 5, 6, 7)};
    } else {
        static_assert(lanes == 2);
        return {_mm_unpacklo_ps(rows[0], rows[1]), _mm_unpackhi_ps(rows[0], rows[1])};
    }
}

// The pull as the portable path states it, a few planets at a time: the same roundings at the same
// widths, in the same order.
//
// Centres that coincide give d = 0 and no direction: such a planet pulls nothing that frame. It adds
// -0.0, the one number whose sum with every velocity is that velocity itself; so do the lanes that
// `counted` leaves out.
template <int lanes>
[[gnu::always_inline]] inline Changes<lanes> changesOf(const Box* const (&boxes)[lanes],
                                                       typename Vectors<lanes>::Masks counted,
                                                       typename Vectors<lanes>::Rows satellite,
                                                       typename Vectors<lanes>::Doubles Wd)
{
    using Doubles = typename Vectors<lanes>::Doubles;
    using Masks = typename Vectors<lanes>::Masks;
    const Boxes<lanes> box = load<lanes>(boxes);
    Doubles dx32, dy32, size;
    // Halving is exact in 32 bits unless the width or height is within a few units of the smallest
    // float, and then a 32-bit sum is the 64-bit sum kept as a 32-bit float: a sum of two floats formed
    // with 53 bits and rounded to 24 comes out as if rounded once. So the centres and sizes come from
    // four lanes of 32-bit sums at once, and only boxes that small take the sums in 64 bits.
    const auto halves = box.sizes * 0.5f;
    if (!anyLane<lanes>(halves + halves != box.sizes)) [[likely]] {
        const auto differences = (box.corners + halves) - satellite;
        dx32 = widen<lanes, 0>(differences);
        dy32 = widen<lanes, 1>(differences);
        size = widen<lanes>(halves + swapRows<lanes>(halves));
    } else {
        const Doubles Lp = widen<lanes, 0>(box.corners);
        const Doubles Tp = widen<lanes, 1>(box.corners);
        const Doubles Wp = widen<lanes, 0>(box.sizes);
        const Doubles Hp = widen<lanes, 1>(box.sizes);
        const Floats cx = narrow(Wp / 2.0 + Lp);
        const Floats cy = narrow(Hp / 2.0 + Tp);
        dx32 = widen<lanes>(cx - satellite[0]);
        dy32 = widen<lanes>(cy - satellite[lanes]);
        size = widen<lanes>(narrow((Hp + Wp) / 2.0));
    }

    // 0.01 * sgn: +0.01, -0.01, or +0.0 for a zero. A difference that is not a number stays one
    // whatever is added.
    const Masks signBit = Masks{} | std::bit_cast<long long>(-0.0);
    const Masks up = Masks{} | std::bit_cast<long long>(0.01);
    const Doubles nudgeX = (Doubles)((dx32 != 0) & (up | ((Masks)dx32 & signBit)));
    const Doubles nudgeY = (Doubles)((dy32 != 0) & (up | ((Masks)dy32 & signBit)));
    const Doubles dx = dx32 + nudgeX;
    const Doubles dy = dy32 + nudgeY;
    const Doubles d = root(dx * dx + dy * dy);
    const Doubles ux = dx / d;
    const Doubles uy = dy / d;
    const Doubles k = ((size * 100.0) * Wd) / (d * d);

    // d is 0 only where both differences are: a nudged difference is at least 0.01 from 0.
    Masks pulls = (d != 0) & counted;
    // Knowing that every lane of `pulls` is all ones or all zeros, GCC 12 would turn the masks below into
    // a choice by a 64-bit comparison, which the baseline set has only lane by lane.
    if constexpr (lanes == 2) asm("" : "+x"(pulls));
    return {(Doubles)(((Masks)((ux * k) / Wd) & pulls) | (signBit & ~pulls)),
            (Doubles)(((Masks)((uy * k) / Wd) & pulls) | (signBit & ~pulls))};
}

// The velocity takes each planet's change in index order and is rounded to 32 bits after every planet,
// not once per frame. That chain of sums is the frame's critical path: the processor works out the
// changes of the next few planets while it runs.
//
// Inlined into each path's function, so that the compiler builds it for that path's instruction set.
template <int lanes>
[[gnu::always_inline]] inline Velocity pullOfPlanets(const std::vector<Shape>& planets, int first, int last,
                                                     float sx, float sy, float W, Velocity v)
{
    using Doubles = typename Vectors<lanes>::Doubles;
    using Masks = typename Vectors<lanes>::Masks;
    const Doubles Wd = Doubles{} + static_cast<double>(W);
    typename Vectors<lanes>::Rows satellite;
    for (int k = 0; k < lanes; ++k) {
        satellite[k] = sx;
        satellite[lanes + k] = sy;
    }
    Masks laneIndex;
    for (int k = 0; k < lanes; ++k) laneIndex[k] = k;
    // The changes of the planets from `from` on; lanes beyond the highest planet repeat it and are not
    // counted.
    auto changesFrom = [&](int from) __attribute__((always_inline)) {
        const Box* boxes[lanes];
        for (int k = 0; k < lanes; ++k)
            boxes[k] = &planets[static_cast<std::size_t>(from + k <= last ? from + k : last)].box();
        return changesOf<lanes>(boxes, from + laneIndex <= last, satellite, Wd);
    };
    // Whole vectors' worth, where no lane needs the test.
    auto changesOfWhole = [&](int from) __attribute__((always_inline)) {
        const Shape* shapes = &planets[static_cast<std::size_t>(from)];
        const Box* boxes[lanes];
        for (int k = 0; k < lanes; ++k) boxes[k] = &shapes[k].box();
        return changesOf<lanes>(boxes, ~Masks{}, satellite, Wd);
    };

    // The velocity's x and y side by side, so that one instruction widens both, one adds a planet's change
    // to both and one rounds both.
    __m128 xy = _mm_setr_ps(v.x, v.y, 0, 0);
    for (int i = first; i <= last; i += lanes) {
        const Changes<lanes> now = i + lanes - 1 <= last ? changesOfWhole(i) : changesFrom(i);
        for (int p = 0; p < lanes; ++p) {
            const __m128d change = {now.x[p], now.y[p]};
            xy = _mm_cvtpd_ps(_mm_cvtps_pd(xy) + change);
            // Each sum must be rounded to 32 bits before the next is formed; GCC 12 would drop a rounding
            // whose result is widened again, so the floats are asked for here.
            asm("" : "+x"(xy));
        }
    }
    return {xy[0], xy[1]};
}

}  // namespace

Velocity baseline(const std::vector<Shape>& planets, int first, int last, float sx, float sy, float W,
                  Velocity v)
{
    return pullOfPlanets<2>(planets, first, last, sx, sy, W, v);
}

[[gnu::target("avx2")]] Velocity avx2(const std::vector<Shape>& planets, int first, int last, float sx,
                                      float sy, float W, Velocity v)
{
    return pullOfPlanets<4>(planets, first, last, sx, sy, W, v);
}

}  // namespace lumiva::pull

#endif
