#include "toolkit/win32/SceneDrawing.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

namespace lumiva {
namespace {

COLORREF toColorRef(Colour c)
{
    // The scene's colour words are laid out as Windows' own: 0x00BBGGRR.
    return static_cast<COLORREF>(c & 0x00FFFFFF);
}

// The device pixels a box covers in part or whole; nothing for a box too far out to draw (or not a number).
std::optional<RECT> devicePixels(const Box& b, double scale)
{
    const double left = std::floor(b.Left * scale), top = std::floor(b.Top * scale);
    const double right = std::ceil((double(b.Left) + b.Width) * scale);
    const double bottom = std::ceil((double(b.Top) + b.Height) * scale);
    constexpr double limit = 1 << 24;
    if (!(left > -limit && top > -limit && right < limit && bottom < limit)) return std::nullopt;
    return RECT{LONG(left), LONG(top), LONG(right), LONG(bottom)};
}

bool meets(const RECT& a, const RECT& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

void fill(HDC dc, const RECT& r, COLORREF colour)
{
    ::SetDCBrushColor(dc, colour);
    ::FillRect(dc, &r, static_cast<HBRUSH>(::GetStockObject(DC_BRUSH)));
}

void ellipse(HDC dc, const RECT& r, COLORREF colour)
{
    ::SetDCBrushColor(dc, colour);
    ::SelectObject(dc, ::GetStockObject(DC_BRUSH));
    ::SelectObject(dc, ::GetStockObject(NULL_PEN));
    // With no pen the ellipse leaves out its right and bottom edge: one more pixel covers the box.
    ::Ellipse(dc, r.left, r.top, r.right + 1, r.bottom + 1);
}

}  // namespace

SceneDrawing::SceneDrawing(HWND window, Scene& scene) : window_(window), scene_(scene)
{
    scene_.attach(this);
    scene_.path.attach(this);
}

SceneDrawing::~SceneDrawing()
{
    scene_.attach(nullptr);
    scene_.path.attach(nullptr);
    dropPathBitmap();
    dropOffscreen();
    if (hintFont_) ::DeleteObject(hintFont_);
}

HDC SceneDrawing::offscreen(HDC target, int width, int height)
{
    if (offscreenDc_ && width <= offscreenSize_.cx && height <= offscreenSize_.cy) return offscreenDc_;
    const SIZE size{width, height};
    dropOffscreen();
    offscreenDc_ = ::CreateCompatibleDC(target);
    offscreenBitmap_ = ::CreateCompatibleBitmap(target, size.cx, size.cy);
    offscreenOld_ = ::SelectObject(offscreenDc_, offscreenBitmap_);
    offscreenSize_ = size;
    return offscreenDc_;
}

void SceneDrawing::dropOffscreen()
{
    if (!offscreenDc_) return;
    ::SelectObject(offscreenDc_, offscreenOld_);
    ::DeleteObject(offscreenBitmap_);
    ::DeleteDC(offscreenDc_);
    offscreenDc_ = nullptr;
    offscreenSize_ = {};
}

void SceneDrawing::setScale(double scale)
{
    scale_ = scale;
    if (hintFont_) ::DeleteObject(std::exchange(hintFont_, nullptr));
    resized();
}

void SceneDrawing::resized()
{
    dropPathBitmap();
    const auto& points = scene_.path.points();
    for (std::size_t i = 1; i < points.size(); ++i)
        if (!FlightPath::isBreak(points[i]) && !FlightPath::isBreak(points[i - 1])) drawPathLine(points[i - 1], points[i]);
    ::InvalidateRect(window_, nullptr, FALSE);
}

void SceneDrawing::setHint(const std::wstring& text)
{
    // Rare enough that the whole window may be repainted for it.
    hint_ = text;
    ::InvalidateRect(window_, nullptr, FALSE);
}

void SceneDrawing::changed(Layer, const Box& area)
{
    invalidate(area);
}

void SceneDrawing::invalidate(const Box& area)
{
    std::optional<RECT> r = devicePixels(area, scale_);
    if (!r) {
        ::InvalidateRect(window_, nullptr, FALSE);
        return;
    }
    // The marker's pen and the rounding of the ellipse reach a pixel or two outside the box.
    ::InflateRect(&*r, 2, 2);
    // A place that meets or touches one kept already joins it: a frame's few are mostly the satellite's
    // old and new place, one pixel apart, and a paint of their union costs one copy to the window.
    for (;;) {
        const auto joins = std::find_if(damage_.begin(), damage_.end(), [&](const RECT& d) {
            return r->left <= d.right && d.left <= r->right && r->top <= d.bottom && d.top <= r->bottom;
        });
        if (joins == damage_.end()) break;
        ::UnionRect(&*r, &*r, &*joins);
        damage_.erase(joins);
    }
    damage_.push_back(*r);
}

bool SceneDrawing::paintDamage()
{
    if (damage_.empty()) return false;
    HDC dc = ::GetDC(window_);
    RECT client{};
    ::GetClientRect(window_, &client);
    for (const RECT& d : damage_)
        if (RECT r{}; ::IntersectRect(&r, &d, &client)) paint(dc, r);
    ::ReleaseDC(window_, dc);
    damage_.clear();
    return true;
}

void SceneDrawing::extended(PathPoint from, PathPoint to)
{
    drawPathLine(from, to);
    invalidate(Box{std::min(from.x, to.x), std::min(from.y, to.y), std::abs(to.x - from.x), std::abs(to.y - from.y)});
}

void SceneDrawing::cleared()
{
    dropPathBitmap();
    ::InvalidateRect(window_, nullptr, FALSE);
}

void SceneDrawing::ensurePathBitmap()
{
    RECT client{};
    ::GetClientRect(window_, &client);
    const SIZE size{std::max<LONG>(client.right, 1), std::max<LONG>(client.bottom, 1)};
    if (pathDc_ && size.cx == pathSize_.cx && size.cy == pathSize_.cy) return;
    dropPathBitmap();
    HDC screen = ::GetDC(window_);
    pathDc_ = ::CreateCompatibleDC(screen);
    pathBitmap_ = ::CreateCompatibleBitmap(screen, size.cx, size.cy);
    ::ReleaseDC(window_, screen);
    pathOld_ = ::SelectObject(pathDc_, pathBitmap_);
    pathSize_ = size;
    fill(pathDc_, RECT{0, 0, size.cx, size.cy}, RGB(0, 0, 0));
    pathPen_ = ::CreatePen(PS_SOLID, std::max(1, int(std::lround(scale_))), toColorRef(FlightPath::lineColour));
    ::SelectObject(pathDc_, pathPen_);
}

void SceneDrawing::dropPathBitmap()
{
    if (!pathDc_) return;
    ::SelectObject(pathDc_, pathOld_);
    ::DeleteObject(pathBitmap_);
    ::DeleteObject(pathPen_);
    ::DeleteDC(pathDc_);
    pathDc_ = nullptr;
}

void SceneDrawing::drawPathLine(PathPoint from, PathPoint to)
{
    constexpr double limit = 1 << 24;
    const double x0 = from.x * scale_, y0 = from.y * scale_, x1 = to.x * scale_, y1 = to.y * scale_;
    if (!(std::abs(x0) < limit && std::abs(y0) < limit && std::abs(x1) < limit && std::abs(y1) < limit)) return;
    ensurePathBitmap();
    ::MoveToEx(pathDc_, int(std::lround(x0)), int(std::lround(y0)), nullptr);
    ::LineTo(pathDc_, int(std::lround(x1)), int(std::lround(y1)));
    ::SetPixelV(pathDc_, int(std::lround(x1)), int(std::lround(y1)), toColorRef(FlightPath::lineColour));
}

RECT SceneDrawing::hintRect(HDC dc) const
{
    RECT client{};
    ::GetClientRect(window_, &client);
    if (hint_.empty()) return RECT{};
    const int gap = int(16 * scale_);
    RECT text{gap, 0, std::max<LONG>(client.right - gap, gap + 1), 0};
    HGDIOBJ old = hintFont_ ? ::SelectObject(dc, hintFont_) : nullptr;
    ::DrawTextW(dc, hint_.c_str(), int(hint_.size()), &text, DT_CALCRECT | DT_WORDBREAK | DT_CENTER);
    if (old) ::SelectObject(dc, old);
    const LONG height = text.bottom - text.top;
    return RECT{gap, client.bottom - gap - height, std::max<LONG>(client.right - gap, gap + 1), client.bottom - gap};
}

void SceneDrawing::paint(HDC target, const RECT& area)
{
    const int width = area.right - area.left, height = area.bottom - area.top;
    if (width <= 0 || height <= 0) return;
    // A frame repaints a few small pieces: those reuse one kept bitmap. A large paint (an expose, a resize)
    // takes one of its own for the moment, so that the window keeps no bitmap of its whole size.
    constexpr int keptSide = 256;
    const bool small = width <= keptSide && height <= keptSide;
    HDC dc = small ? offscreen(target, keptSide, keptSide) : ::CreateCompatibleDC(target);
    HBITMAP large = small ? nullptr : ::CreateCompatibleBitmap(target, width, height);
    HGDIOBJ oldLarge = small ? nullptr : ::SelectObject(dc, large);
    // Drawn in the client area's coordinates, into a bitmap that holds only `area`.
    ::SetViewportOrgEx(dc, -area.left, -area.top, nullptr);
    fill(dc, area, RGB(0, 0, 0));

    // Back to front: the lowest index, the one the pointer picks, is drawn on top.
    const std::vector<Shape>& planets = scene_.planets();
    for (std::size_t i = planets.size(); i-- > 0;) {
        const Shape& p = planets[i];
        if (!p.shown()) continue;
        const std::optional<RECT> r = devicePixels(p.box(), scale_);
        if (r && meets(*r, area)) ellipse(dc, *r, toColorRef(p.fill()));
    }
    if (scene_.Öörth.shown())
        if (const std::optional<RECT> r = devicePixels(scene_.Öörth.box(), scale_); r && meets(*r, area))
            earth_.draw(dc, *r);
    // Over the Earth too, which is planet 0's picture; black in the path's bitmap is no path.
    if (pathDc_)
        ::TransparentBlt(dc, area.left, area.top, width, height, pathDc_, area.left, area.top, width, height,
                         RGB(0, 0, 0));
    if (scene_.Kohdistin.shown()) {
        if (const std::optional<RECT> r = devicePixels(scene_.Kohdistin.box(), scale_); r && meets(*r, area)) {
            // The outline lies inside the box; a box no wider or taller than the pen is all outline.
            const COLORREF green = toColorRef(scene_.Kohdistin.fill());
            const LONG pen = std::max<LONG>(1, LONG(std::lround(Scene::markerPen * scale_)));
            if (r->right - r->left > 2 * pen && r->bottom - r->top > 2 * pen) {
                fill(dc, RECT{r->left, r->top, r->right, r->top + pen}, green);
                fill(dc, RECT{r->left, r->bottom - pen, r->right, r->bottom}, green);
                fill(dc, RECT{r->left, r->top, r->left + pen, r->bottom}, green);
                fill(dc, RECT{r->right - pen, r->top, r->right, r->bottom}, green);
            } else {
                fill(dc, *r, green);
            }
        }
    }
    if (scene_.Satelliitti.shown())
        if (const std::optional<RECT> r = devicePixels(scene_.Satelliitti.box(), scale_); r && meets(*r, area))
            ellipse(dc, *r, toColorRef(scene_.Satelliitti.fill()));

    if (!hint_.empty()) {
        if (!hintFont_) {
            NONCLIENTMETRICSW metrics{};
            metrics.cbSize = sizeof metrics;
            ::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
            metrics.lfMessageFont.lfHeight = -LONG(std::lround(15 * scale_));
            hintFont_ = ::CreateFontIndirectW(&metrics.lfMessageFont);
        }
        RECT r = hintRect(dc);
        HGDIOBJ oldFont = ::SelectObject(dc, hintFont_);
        ::SetBkMode(dc, TRANSPARENT);
        ::SetTextColor(dc, RGB(190, 190, 190));
        ::DrawTextW(dc, hint_.c_str(), int(hint_.size()), &r, DT_WORDBREAK | DT_CENTER);
        ::SelectObject(dc, oldFont);
    }

    ::SetViewportOrgEx(dc, 0, 0, nullptr);
    ::BitBlt(target, area.left, area.top, width, height, dc, 0, 0, SRCCOPY);
    if (small) return;
    ::SelectObject(dc, oldLarge);
    ::DeleteObject(large);
    ::DeleteDC(dc);
}

}  // namespace lumiva
