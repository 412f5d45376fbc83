#pragma once

#include <QImage>
#include <QRect>
#include <QRectF>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace lumiva {

/// Draws filled antialiased ellipses into an RGB32 image the way QPainter would, but from coverage masks
/// cached by size and sub-pixel offset, blending only the pixels inside a clip rectangle. Thousands of
/// equal planets then cost a copy of runs of pixels each, instead of a rasterisation each.
class PlanetRaster {
public:
    /// Draws the ellipse inscribed in `box` (device pixels of `image`) in `colour`, touching only `clip`.
    /// False, drawing nothing, for a box too large or too far out for a mask: the caller draws it itself.
    bool draw(QImage& image, const QRectF& box, QRgb colour, const QRect& clip);

    /// The cached masks are dropped all together once they would hold more memory than this.
    static constexpr std::size_t maskBudget = 64u << 20;
    /// The memory the cached masks hold now, counted from the masks themselves.
    std::size_t cachedBytes() const;

private:
    // Per row of a mask: where the coverage starts and ends, and the fully covered run inside.
    struct Row {
        int first = 0, solidFirst = 0, solidEnd = 0, end = 0;
    };
    struct Mask {
        int width = 0, height = 0;
        std::vector<std::uint8_t> alpha;
        std::vector<Row> rows;
    };
    struct Key {
        std::uint32_t width, height;  // the float bits of the size
        int subX, subY;               // the offset within the first pixel, in sixteenths
        friend bool operator==(const Key&, const Key&) = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const;
    };

    const Mask& maskFor(const Key& key, float width, float height);
    static Mask rasterise(float width, float height, int subX, int subY);
    static std::size_t footprint(const Mask& mask);

    std::unordered_map<Key, Mask, KeyHash> masks_;
    std::size_t maskBytes_ = 0;
};

}  // namespace lumiva
