#pragma once

#include <QImage>
#include <QRect>
#include <QRectF>
#include <algorithm>
#include <cstdint>
#include <span>
#include <unordered_map>
#include <vector>

namespace lumiva {

/// The pixels of a clip rectangle that ellipses drawn later will cover whole, as one run of columns
/// [from, to) per row: whatever is drawn there before them is painted over, so it need not be drawn. It
/// reads and writes runs that the caller keeps, one for each row of the clip from its top.
class RowCover {
public:
    struct Run {
        int from = 0, to = 0;
    };
    RowCover(int top, std::span<Run> runs) : top_(top), runs_(runs) {}

    /// The run of row `y` of the image; an empty one outside the clip.
    Run at(int y) const
    {
        const auto r = std::size_t(y - top_);
        return r < runs_.size() ? runs_[r] : Run{};
    }
    /// Adds the columns [from, to) of row `y`. Runs that do not meet keep the longer of the two, so the
    /// cover may hold less than all that is covered, but never more.
    void add(int y, int from, int to);

private:
    int top_;
    std::span<Run> runs_;
};

/// Draws filled antialiased ellipses into an RGB32 image the way QPainter would, but from coverage masks
/// cached by size and sub-pixel offset, blending only the pixels inside a clip rectangle. Thousands of
/// equal planets then cost a copy of runs of pixels each, instead of a rasterisation each.
class PlanetRaster {
public:
    /// Draws the ellipse inscribed in `box` (device pixels of `image`) in `colour`, touching only `clip`
    /// and none of the pixels in `hidden`, if given. False, drawing nothing, for a box too large or too far
    /// out for a mask: the caller draws it itself.
    bool draw(QImage& image, const QRectF& box, QRgb colour, const QRect& clip,
              const RowCover* hidden = nullptr);
    /// Adds to `cover` the pixels of `clip` in `image` that the ellipse inscribed in `box` covers whole,
    /// which is where draw() would paint its colour unblended. Nothing for a box that draw() leaves to the
    /// caller.
    void addCover(const QImage& image, const QRectF& box, const QRect& clip, RowCover& cover);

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

    // Where a box's mask lies in an image, and the part of it that a clip leaves: rows [rowFrom, rowTo)
    // and columns [colFrom, colTo) of the mask, whose column 0 is pixel `left` of the image and row 0 its
    // line `top`. Nothing for a box that has no mask, or none that meets the clip.
    struct Placement {
        const Mask* mask;
        int left, top, rowFrom, rowTo, colFrom, colTo;
    };
    enum class Placing { NoMask, Outside, Placed };
    Placing placeMask(const QImage& image, const QRectF& box, const QRect& clip, Placement& placement);
    const Mask& maskFor(const Key& key, float width, float height);
    static Mask rasterise(float width, float height, int subX, int subY);
    static std::size_t footprint(const Mask& mask);

    std::unordered_map<Key, Mask, KeyHash> masks_;
    std::size_t maskBytes_ = 0;
};

/// The covers over each planet of a pile in one clip: what the planets in front of it cover whole. They
/// are worked out from the front, and then each planet is drawn from the back skipping its cover; the
/// picture is the same as the pile drawn whole, since a solid middle paints its colour whatever lay there.
class PileCovers {
public:
    /// Starts over for a pile of `planets` over `clip`.
    void start(const QRect& clip, std::size_t planets);
    /// Takes in the next planet from the front, whose box `box` (device pixels of `image`) is drawn by
    /// `raster`.
    void addNext(PlanetRaster& raster, const QImage& image, const QRectF& box);
    /// Whether the planets taken in so far cover the whole clip, so that none behind them shows.
    bool whole() const { return whole_; }
    /// What the planets in front of planet `k`, counted from the front, cover.
    RowCover over(std::size_t k) { return RowCover(clip_.top(), std::span(runs_).subspan(k * rows_, rows_)); }

private:
    QRect clip_;
    std::size_t rows_ = 0, added_ = 0;
    bool whole_ = false;
    std::vector<RowCover::Run> runs_;  // a cover per planet taken in and one more, each a run per row
};

}  // namespace lumiva
