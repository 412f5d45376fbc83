/*
 * Ellipses are turned into coverage masks once per size and sub-pixel offset, then stamped into
 * RGB32 images row by row. Drawing and cover-building share one step that decides whether a box
 * can have a mask, fetches it from the cache and cuts it to the clip, so both agree on which
 * pixels are solid. For a pile, covers are built from the front planet backwards, each starting as
 * a copy of the one before. Drawing can then skip the run that a cover names, provided the planets
 * counted in it are painted afterwards.
 */
#include "toolkit/qt/PlanetRaster.h"

#include <QPainter>
#include <algorithm>
#include <bit>
#include <cmath>

namespace lumiva {

namespace {

// Offsets within a pixel are kept in sixteenths: finer than the eye tells, coarse enough to share masks.
constexpr int subpixels = 16;
// Boxes larger than this are drawn by QPainter directly: their masks would cost more than they save.
constexpr float largestMaskSide = 2048;

// src over dst with coverage a, two channels at a time; (t + (t >> 8)) >> 8 divides by 255 exactly.
inline QRgb blend(QRgb dst, QRgb src, std::uint32_t a)
{
    const std::uint32_t na = 255 - a;
    // Red and blue sit 16 bits apart, and 255 * 255 plus the rounding half still fits in 16 bits,
    // so neither carries into the other. Source 255 over 0 with a = 128 gives 32640 + 128 = 32768,
    // which comes out as 128.
    std::uint32_t rb = (src & 0xFF00FF) * a + (dst & 0xFF00FF) * na + 0x800080;
    rb = ((rb + ((rb >> 8) & 0xFF00FF)) >> 8) & 0xFF00FF;
    std::uint32_t g = (src & 0x00FF00) * a + (dst & 0x00FF00) * na + 0x008000;
    g = ((g + ((g >> 8) & 0x00FF00)) >> 8) & 0x00FF00;
    return 0xFF000000 | rb | g;
}

// A coordinate in sixteenths of a pixel, split into its whole pixel and the sixteenths within it.
struct Placed {
    std::int64_t pixel;
    int sub;
};

Placed place(double coordinate)
{
    const auto steps = static_cast<std::int64_t>(std::llround(coordinate * subpixels));
    // Rounds down for negative coordinates too, so that sub stays within 0 to 15. For -0.3 the
    // steps are -5, the pixel is -1 and sub is 11; plain division would give pixel 0 and a
    // negative offset.
    const std::int64_t pixel = steps >= 0 ? steps / subpixels : -((-steps + subpixels - 1) / subpixels);
    return {pixel, static_cast<int>(steps - pixel * subpixels)};
}

}  // namespace

std::size_t PlanetRaster::KeyHash::operator()(const Key& k) const
{
    std::size_t h = k.width;
    h = h * 1000003u ^ k.height;
    return h * 1000003u ^ static_cast<std::size_t>(k.subX * subpixels + k.subY);
}

PlanetRaster::Mask PlanetRaster::rasterise(float width, float height, int subX, int subY)
{
    const qreal x = qreal(subX) / subpixels, y = qreal(subY) / subpixels;
    Mask mask;
    // The offset can add a column: a width of 10 at offset 8 spans 10.5 pixels and needs 11.
    mask.width = static_cast<int>(std::ceil(x + width));
    mask.height = static_cast<int>(std::ceil(y + height));
    mask.alpha.assign(std::size_t(mask.width) * std::size_t(mask.height), 0);
    mask.rows.resize(std::size_t(mask.height));
    // A mask without area keeps its zeroed rows, which paint nothing; a QPainter cannot work on an
    // image of no size.
    if (mask.width == 0 || mask.height == 0) return mask;

    QImage coverage(mask.width, mask.height, QImage::Format_ARGB32_Premultiplied);
    coverage.fill(Qt::transparent);
    {
        QPainter painter(&coverage);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::white);
        painter.drawEllipse(QRectF(x, y, width, height));
    }
    for (int r = 0; r < mask.height; ++r) {
        const auto* line = reinterpret_cast<const QRgb*>(coverage.constScanLine(r));
        std::uint8_t* alpha = &mask.alpha[std::size_t(r) * std::size_t(mask.width)];
        for (int c = 0; c < mask.width; ++c) alpha[c] = std::uint8_t(qAlpha(line[c]));
        Row& row = mask.rows[std::size_t(r)];
        // For alphas 0, 90, 255, 255, 90, 0 the row becomes first 1, solidFirst 2, solidEnd 4, end
        // 5. A row with no coverage gets first equal to end, and one with no full coverage gets an
        // empty solid run at end, so all of it is blended.
        row.first = int(std::find_if(alpha, alpha + mask.width, [](auto a) { return a != 0; }) - alpha);
        row.end = mask.width;
        while (row.end > row.first && alpha[row.end - 1] == 0) --row.end;
        row.solidFirst = int(std::find(alpha + row.first, alpha + row.end, 255) - alpha);
        row.solidEnd = int(
            std::find_if(alpha + row.solidFirst, alpha + row.end, [](auto a) { return a != 255; }) - alpha);
    }
    return mask;
}

std::size_t PlanetRaster::footprint(const Mask& mask)
{
    // The rows count too: a narrow or empty mask is mostly rows.
    return sizeof(Key) + sizeof(Mask) + mask.alpha.capacity() + mask.rows.capacity() * sizeof(Row);
}

std::size_t PlanetRaster::cachedBytes() const
{
    std::size_t bytes = 0;
    for (const auto& entry : masks_) bytes += footprint(entry.second);
    return bytes;
}

const PlanetRaster::Mask& PlanetRaster::maskFor(const Key& key, float width, float height)
{
    if (auto found = masks_.find(key); found != masks_.end()) return found->second;
    Mask mask = rasterise(width, height, key.subX, key.subY);
    // Clearing happens before the new mask goes in, so the returned reference is to a live entry.
    // It holds until a later miss clears the map; growth alone does not move the elements of an
    // unordered_map.
    if (maskBytes_ + footprint(mask) > maskBudget) {
        masks_.clear();
        maskBytes_ = 0;
    }
    maskBytes_ += footprint(mask);
    return masks_.emplace(key, std::move(mask)).first->second;
}

void RowCover::add(int y, int from, int to)
{
    // A row above the top turns into a huge unsigned number, so the one comparison below rejects
    // rows on both sides.
    const auto r = std::size_t(y - top_);
    if (r >= runs_.size() || from >= to) return;
    Run& run = runs_[r];
    // Touching runs join as well: [2, 5) and [5, 9) make [2, 9). Adding [20, 24) to that is
    // dropped, as it is apart and shorter.
    if (from <= run.to && to >= run.from)
        run = {std::min(from, run.from), std::max(to, run.to)};
    else if (to - from > run.to - run.from)
        run = {from, to};
}

void PileCovers::start(const QRect& clip, std::size_t planets)
{
    clip_ = clip;
    rows_ = std::size_t(std::max(0, clip.height()));
    added_ = 0;
    whole_ = false;
    // Deep piles are mostly hidden whole after a few dozen planets: room for all, but only the first
    // cover is cleared.
    runs_.reserve((planets + 1) * rows_);
    runs_.assign(rows_, RowCover::Run{});
}

void PileCovers::addNext(PlanetRaster& raster, const QImage& image, const QRectF& box)
{
    // The cover over the next planet is this one's and what this one covers itself.
    const std::size_t from = added_ * rows_;
    // Resized before the copy, since growing may move the storage; offsets are used for the same
    // reason. Up to the number of planets given to start() the reserved room suffices, and covers
    // handed out earlier by over() stay valid.
    runs_.resize(from + 2 * rows_);
    std::copy_n(runs_.begin() + std::ptrdiff_t(from), rows_, runs_.begin() + std::ptrdiff_t(from + rows_));
    ++added_;
    RowCover next = over(added_);
    raster.addCover(image, box, clip_, next);
    const int left = clip_.left(), end = clip_.right() + 1;
    whole_ =
        rows_ > 0 && std::all_of(runs_.begin() + std::ptrdiff_t(from + rows_), runs_.end(),
                                 [&](const RowCover::Run& run) { return run.from <= left && run.to >= end; });
}

PlanetRaster::Placing PlanetRaster::placeMask(const QImage& image, const QRectF& box, const QRect& clip,
                                              Placement& placement)
{
    const auto width = static_cast<float>(box.width()), height = static_cast<float>(box.height());
    constexpr double farthest = 1 << 24;
    // Written as a negated test so that a NaN size fails it as well.
    if (!(width >= 0 && height >= 0 && width <= largestMaskSide && height <= largestMaskSide))
        return Placing::NoMask;
    // The limit keeps the whole pixel well within an int for the conversions below.
    if (!(std::abs(box.left()) < farthest && std::abs(box.top()) < farthest)) return Placing::NoMask;

    if (image.format() != QImage::Format_RGB32) return Placing::NoMask;

    const Placed x = place(box.left()), y = place(box.top());
    const QRect area = clip.intersected(image.rect());
    if (area.isEmpty()) return Placing::Outside;
    // Cheap rejection before a mask is looked up: the mask spans at most one pixel more than the box.
    if (x.pixel > area.right() || y.pixel > area.bottom() || x.pixel + width + 1 < area.left() ||
        y.pixel + height + 1 < area.top())
        return Placing::Outside;

    const Mask& mask =
        maskFor({std::bit_cast<std::uint32_t>(width), std::bit_cast<std::uint32_t>(height), x.sub, y.sub},
                width, height);
    const int left = int(x.pixel), top = int(y.pixel);
    // The ranges are in mask coordinates: with left = -3 and an area starting at pixel 0, colFrom
    // is 3. A range may come out empty, which the callers' loops and clamps accept.
    placement = {&mask,
                 left,
                 top,
                 std::max(0, area.top() - top),
                 std::min(mask.height, area.bottom() + 1 - top),
                 std::max(0, area.left() - left),
                 std::min(mask.width, area.right() + 1 - left)};
    return Placing::Placed;
}

void PlanetRaster::addCover(const QImage& image, const QRectF& box, const QRect& clip, RowCover& cover)
{
    Placement at;
    // Adding nothing for a box without a mask is harmless: the cover holds less, and more gets
    // drawn beneath it.
    if (placeMask(image, box, clip, at) != Placing::Placed) return;
    for (int r = at.rowFrom; r < at.rowTo; ++r) {
        const Row& row = at.mask->rows[std::size_t(r)];
        // Only the solid run counts, because the blended edge pixels let what lies behind show
        // through.
        cover.add(at.top + r, at.left + std::max(row.solidFirst, at.colFrom),
                  at.left + std::min(row.solidEnd, at.colTo));
    }
}

bool PlanetRaster::draw(QImage& image, const QRectF& box, QRgb colour, const QRect& clip,
                        const RowCover* hidden)
{
    Placement at;
    switch (placeMask(image, box, clip, at)) {
    case Placing::NoMask: return false;
    case Placing::Outside: return true;
    case Placing::Placed: break;
    }
    const Mask& mask = *at.mask;
    // The colour's own alpha is ignored: solid pixels replace what was there, which is what makes
    // skipping hidden pixels possible.
    const QRgb src = colour | 0xFF000000;
    // bits() detaches an image that shares its data, so it is called once, and only when there is
    // a mask to paint.
    uchar* const bits = image.bits();
    const qsizetype stride = image.bytesPerLine();
    for (int r = at.rowFrom; r < at.rowTo; ++r) {
        const Row& row = mask.rows[std::size_t(r)];
        const std::uint8_t* alpha = mask.alpha.data() + std::size_t(r) * std::size_t(mask.width);
        // Columns c of the mask are pixels left + c of the line; the clip keeps them inside it.
        QRgb* line = reinterpret_cast<QRgb*>(bits + (at.top + r) * stride) + at.left;
        const int from = std::max(row.first, at.colFrom), to = std::min(row.end, at.colTo);
        const RowCover::Run covered = hidden ? hidden->at(at.top + r) : RowCover::Run{};
        // The row in up to two pieces, either side of the hidden run.
        const int hiddenFrom = std::clamp(covered.from - at.left, from, std::max(from, to));
        // The upper bounds use max so that clamp gets a valid range even when from exceeds to.
        // With from 1, to 10, left 100 and a cover of [104, 108), the hidden part is 4 to 8,
        // leaving the pieces [1, 4) and [8, 10). An empty cover gives equal ends and the row is
        // painted in one piece.
        const int hiddenTo = std::clamp(covered.to - at.left, hiddenFrom, std::max(hiddenFrom, to));
        const auto paint = [&](int first, int end) {
            // The solid run is cut to the piece: a run of 2 to 9 in the piece [8, 10) fills column
            // 8 and blends column 9.
            const int solidFrom = std::clamp(row.solidFirst, first, std::max(first, end));
            const int solidTo = std::clamp(row.solidEnd, solidFrom, std::max(solidFrom, end));
            for (int c = first; c < solidFrom; ++c) line[c] = blend(line[c], src, alpha[c]);
            std::fill(line + solidFrom, line + solidTo, src);
            for (int c = solidTo; c < end; ++c) line[c] = blend(line[c], src, alpha[c]);
        };
        if (hiddenFrom >= hiddenTo) {
            paint(from, to);
        } else {
            paint(from, hiddenFrom);
            paint(hiddenTo, to);
        }
    }
    return true;
}

}  // namespace lumiva
