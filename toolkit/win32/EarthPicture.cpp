/*
 * Paints a shaded globe pixel by pixel when the object is made, and later blends that finished
 * picture into a given rectangle. The constructor samples points of the unit square; for those on
 * the disc, surface chooses sea, land or ice, asking onLand, which tries the outlines in turn with
 * inside. The averaged samples go into a 32-bit bitmap that stays selected in a memory DC until
 * the destructor, as the source for draw.
 */
#include "toolkit/win32/EarthPicture.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <span>

namespace lumiva {
namespace {

struct Point {
    double x, y;
};

// The land, as outlines on the unit square: the Americas on the left, Europe and Africa on the right.
constexpr Point americaNorth[] = {{0.18, 0.22}, {0.29, 0.13}, {0.43, 0.15}, {0.47, 0.24}, {0.40, 0.33},
                                  {0.35, 0.43}, {0.28, 0.40}, {0.22, 0.32}};
constexpr Point americaSouth[] = {{0.35, 0.50}, {0.46, 0.53}, {0.51, 0.61}, {0.45, 0.74},
                                  {0.38, 0.88}, {0.34, 0.74}, {0.31, 0.58}};
constexpr Point europe[] = {{0.57, 0.18}, {0.66, 0.11}, {0.77, 0.15}, {0.80, 0.23}, {0.70, 0.29}, {0.59, 0.27}};
constexpr Point africa[] = {{0.55, 0.37}, {0.67, 0.33}, {0.78, 0.39}, {0.80, 0.50}, {0.73, 0.65},
                            {0.65, 0.78}, {0.60, 0.64}, {0.53, 0.48}};

// Counts the edges that a ray from `p` towards larger x crosses: an odd count means inside. The
// last point joins the first, so outlines need no closing point. For (0.68, 0.20) in europe the
// edge at x 0.574 lies behind and the one at 0.789 ahead: one crossing, true.
bool inside(std::span<const Point> outline, Point p)
{
    bool in = false;
    for (std::size_t i = 0, j = outline.size() - 1; i < outline.size(); j = i++) {
        const Point a = outline[i], b = outline[j];
        // Comparing both ends with the same strict test skips level edges, so the division never
        // meets b.y equal to a.y.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) in = !in;
    }
    return in;
}

bool onLand(Point p)
{
    for (const auto outline : {std::span<const Point>(americaNorth), std::span<const Point>(americaSouth),
                               std::span<const Point>(europe), std::span<const Point>(africa)})
        if (inside(outline, p)) return true;
    return false;
}

struct Shade {
    double r, g, b;
};

Shade mix(Shade a, Shade b, double t)
{
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

// The colour of the globe at `p` of the unit square, which lies on the disc.
Shade surface(Point p)
{
    const double lit = std::hypot(p.x - 0.35, p.y - 0.32) / 0.8;  // the sun stands to the upper left
    // Both ramps hold {30, 100, 210} at 0.5, so no seam shows there. The middle of the disc has
    // lit 0.293, hence t 0.586 and about (55, 129, 229).
    Shade c = lit < 0.5 ? mix({90, 170, 255}, {30, 100, 210}, lit / 0.5)
                         : mix({30, 100, 210}, {10, 35, 120}, std::min((lit - 0.5) / 0.5, 1.0));
    if (onLand(p)) c = mix({60, 155, 65}, {20, 60, 25}, std::min(lit, 1.0) * 0.7);
    // Comes after the land, so that the ice covers coast and sea alike.
    if (std::hypot((p.x - 0.5) / 0.22, (p.y - 0.02) / 0.07) < 1 || std::hypot((p.x - 0.5) / 0.2, (p.y - 0.99) / 0.06) < 1)
        c = {235, 245, 255};  // ice at the poles
    return c;
}

}  // namespace

EarthPicture::EarthPicture()
{
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = size;
    info.bmiHeader.biHeight = -size;  // top row first
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    dc_ = ::CreateCompatibleDC(nullptr);
    bitmap_ = ::CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    // old_ stays null too: draw then does nothing, and the destructor has just the DC to delete.
    if (!bitmap_) return;
    old_ = ::SelectObject(dc_, bitmap_);
    auto* pixels = static_cast<std::uint32_t*>(bits);
    // Four by four samples to each pixel smooth the rim and the coasts; the alpha is premultiplied.
    constexpr int samples = 4;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            Shade sum{0, 0, 0};
            int covered = 0;
            for (int sy = 0; sy < samples; ++sy) {
                for (int sx = 0; sx < samples; ++sx) {
                    const Point p{(x + (sx + 0.5) / samples) / size, (y + (sy + 0.5) / samples) / size};
                    if (std::hypot(p.x - 0.5, p.y - 0.5) > 0.5) continue;
                    const Shade c = surface(p);
                    sum = {sum.r + c.r, sum.g + c.g, sum.b + c.b};
                    ++covered;
                }
            }
            constexpr double all = samples * samples;
            const auto channel = [&](double v) { return static_cast<std::uint32_t>(std::lround(v / all)); };
            // Dividing by all 16 samples, not the covered ones, is what premultiplies: 8 samples
            // of ice give alpha 128 and red 118 (8 * 235 / 16 = 117.5, rounded up).
            pixels[y * size + x] = channel(covered * 255.0) << 24 | channel(sum.r) << 16 | channel(sum.g) << 8 |
                                   channel(sum.b);
        }
    }
}

EarthPicture::~EarthPicture()
{
    // GDI does not delete a bitmap that is selected into a DC, so the old one goes back first.
    if (old_) ::SelectObject(dc_, old_);
    if (bitmap_) ::DeleteObject(bitmap_);
    if (dc_) ::DeleteDC(dc_);
}

void EarthPicture::draw(HDC target, const RECT& to) const
{
    if (!bitmap_ || to.right <= to.left || to.bottom <= to.top) return;
    const BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    ::SetStretchBltMode(target, HALFTONE);
    ::AlphaBlend(target, to.left, to.top, to.right - to.left, to.bottom - to.top, dc_, 0, 0, size, size, blend);
}

}  // namespace lumiva
