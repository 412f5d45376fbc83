// The vectorised pull for arm64, whose every processor has NEON (Advanced SIMD) with 64-bit lanes; other
// processors take the portable path.
#if defined(__aarch64__)

#include <arm_neon.h>

#include "flight/PullPaths.h"

namespace lumiva::pull {
namespace {

/// What two planets in a row each add to the velocity, one lane a planet.
struct Changes {
    float64x2_t x, y;
};

// The pull as the portable path states it, two planets at a time: the same roundings at the same widths,
// in the same order. Every operation here is one that rounds once, as the portable path's own: the
// target's -ffp-contract=off keeps the compiler from fusing a product into the sum that follows.
//
// Centres that coincide give d = 0 and no direction: such a planet adds -0.0, the one number whose sum
// with every velocity is that velocity itself.
Changes changesOf(const Box& first, const Box& second, float32x2_t sx, float32x2_t sy, float64x2_t W)
{
    static_assert(sizeof(Box) == 4 * sizeof(float));
    const float32x4_t a = vld1q_f32(&first.Left);
    const float32x4_t b = vld1q_f32(&second.Left);
    // Both planets' Lefts, then their Tops; their Widths, then their Heights.
    const float32x4_t corners = vzip1q_f32(a, b);
    const float32x4_t sizes = vzip2q_f32(a, b);
    const float64x2_t Lp = vcvt_f64_f32(vget_low_f32(corners));
    const float64x2_t Tp = vcvt_high_f64_f32(corners);
    const float64x2_t Wp = vcvt_f64_f32(vget_low_f32(sizes));
    const float64x2_t Hp = vcvt_high_f64_f32(sizes);

    const float64x2_t half = vdupq_n_f64(0.5);  // halving is exact, as the division by 2 is
    const float32x2_t cx = vcvt_f32_f64(vaddq_f64(vmulq_f64(Wp, half), Lp));
    const float32x2_t cy = vcvt_f32_f64(vaddq_f64(vmulq_f64(Hp, half), Tp));
    const float64x2_t size = vcvt_f64_f32(vcvt_f32_f64(vmulq_f64(vaddq_f64(Hp, Wp), half)));
    const float64x2_t dx32 = vcvt_f64_f32(vsub_f32(cx, sx));
    const float64x2_t dy32 = vcvt_f64_f32(vsub_f32(cy, sy));

    // 0.01 with the difference's sign, none for a zero. A difference that is not a number stays one.
    const uint64x2_t signBit = vdupq_n_u64(0x8000000000000000ULL);
    const float64x2_t up = vdupq_n_f64(0.01);
    const float64x2_t nudgeX = vreinterpretq_f64_u64(
        vbicq_u64(vreinterpretq_u64_f64(vbslq_f64(signBit, dx32, up)), vceqzq_f64(dx32)));
    const float64x2_t nudgeY = vreinterpretq_f64_u64(
        vbicq_u64(vreinterpretq_u64_f64(vbslq_f64(signBit, dy32, up)), vceqzq_f64(dy32)));
    const float64x2_t dx = vaddq_f64(dx32, nudgeX);
    const float64x2_t dy = vaddq_f64(dy32, nudgeY);
    const float64x2_t d = vsqrtq_f64(vaddq_f64(vmulq_f64(dx, dx), vmulq_f64(dy, dy)));
    const float64x2_t ux = vdivq_f64(dx, d);
    const float64x2_t uy = vdivq_f64(dy, d);
    const float64x2_t k = vdivq_f64(vmulq_f64(vmulq_f64(size, vdupq_n_f64(100)), W), vmulq_f64(d, d));

    // d is 0 only where both differences are: a nudged difference is at least 0.01 from 0.
    const uint64x2_t coincide = vceqzq_f64(d);
    const float64x2_t none = vdupq_n_f64(-0.0);
    return {vbslq_f64(coincide, none, vdivq_f64(vmulq_f64(ux, k), W)),
            vbslq_f64(coincide, none, vdivq_f64(vmulq_f64(uy, k), W))};
}

}  // namespace

// The velocity takes each planet's change in index order and is rounded to 32 bits after every planet;
// its x and y sit side by side, so that one instruction widens both, one adds and one rounds.
Velocity neon(const std::vector<Shape>& planets, int first, int last, float sx, float sy, float W, Velocity v)
{
    const float32x2_t sxs = vdup_n_f32(sx);
    const float32x2_t sys = vdup_n_f32(sy);
    const float64x2_t Wd = vdupq_n_f64(W);
    float32x2_t xy = {v.x, v.y};
    for (int i = first; i <= last; i += 2) {
        const Box& one = planets[static_cast<std::size_t>(i)].box();
        // Beyond the highest planet the second lane repeats the first, and its change is not taken.
        const bool pair = i + 1 <= last;
        const Box& two = planets[static_cast<std::size_t>(pair ? i + 1 : i)].box();
        const Changes now = changesOf(one, two, sxs, sys, Wd);
        xy = vcvt_f32_f64(vaddq_f64(vcvt_f64_f32(xy), vzip1q_f64(now.x, now.y)));
        if (pair) xy = vcvt_f32_f64(vaddq_f64(vcvt_f64_f32(xy), vzip2q_f64(now.x, now.y)));
    }
    return {vget_lane_f32(xy, 0), vget_lane_f32(xy, 1)};
}

}  // namespace lumiva::pull

#endif
