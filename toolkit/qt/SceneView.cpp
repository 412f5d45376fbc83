#include "toolkit/qt/SceneView.h"

#include <QCloseEvent>
#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointingDevice>
#include <QNativeGestureEvent>
#include <QTouchEvent>
#include <QPainter>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>

#include "toolkit/qt/AccessibleScene.h"
#include "toolkit/qt/DevicePixels.h"
#include "toolkit/qt/KeyTranslation.h"
#include "toolkit/qt/Pictures.h"

namespace lumiva {

namespace {

// Beyond this many separate changes before a paint, one repaint of everything is cheaper than the region.
constexpr int maxSeparateRepaints = 64;

constexpr int earthDetail = storedEarthSize / 48;

QColor toQColor(Colour c)
{
    return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

QRgb toQRgb(Colour c)
{
    return qRgb(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

QRectF toRectF(const Box& b)
{
    return QRectF(b.Left, b.Top, b.Width, b.Height);
}

QRectF scaled(const QRectF& r, qreal ratio)
{
    return QRectF(r.x() * ratio, r.y() * ratio, r.width() * ratio, r.height() * ratio);
}

void fillBlack(QImage& image, const QRect& piece)
{
    for (int y = piece.top(); y <= piece.bottom(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        std::fill(line + piece.left(), line + piece.right() + 1, qRgb(0, 0, 0));
    }
}

// The whole pixels a box's drawing can touch: the marker's pen and antialiasing reach a little outside it.
std::optional<QRect> touchedPixels(const Box& b)
{
    const double left = std::floor(double(b.Left)) - 2, top = std::floor(double(b.Top)) - 2;
    const double right = std::ceil(double(b.Left) + b.Width) + 2;
    const double bottom = std::ceil(double(b.Top) + b.Height) + 2;
    constexpr double limit = 1 << 24;
    if (!(left > -limit && top > -limit && right < limit && bottom < limit)) return std::nullopt;
    return QRect(QPoint(int(left), int(top)), QPoint(int(right) - 1, int(bottom) - 1));
}

// Whether box `b` lies wholly outside the given bounds. Written so that a box with a NaN in it is never
// away, and is drawn (or tried) rather than passed over.
bool isAway(const Box& b, float left, float top, float right, float bottom)
{
    return b.Left > right || b.Top > bottom || b.Left + b.Width < left || b.Top + b.Height < top;
}

// A pen acts as the mouse: its tip is the left button, and any of its barrel buttons the right one.
bool fromPen(const QPointerEvent& event)
{
    return event.pointingDevice() && event.pointingDevice()->type() == QInputDevice::DeviceType::Stylus;
}

int penButtons(Qt::MouseButtons buttons)
{
    const bool barrel = buttons & (Qt::MiddleButton | Qt::RightButton | Qt::ExtraButton1 | Qt::ExtraButton2);
    return (buttons & Qt::LeftButton ? 1 : 0) + (barrel ? 2 : 0);
}

int buttonCode(const QMouseEvent& event)
{
    if (fromPen(event)) return penButtons(event.button());
    switch (event.button()) {
    case Qt::LeftButton: return 1;
    case Qt::RightButton: return 2;
    case Qt::MiddleButton: return 4;
    default: return 0;
    }
}

int buttonsCode(const QMouseEvent& event)
{
    if (fromPen(event)) return penButtons(event.buttons());
    return int(event.buttons() & (Qt::LeftButton | Qt::RightButton | Qt::MiddleButton));
}

}  // namespace

SceneView::SceneView() : earth_(storedEarthPicture())
{
    // Drawn finer than its 48 logical pixels, so that it stays sharp on a scaled screen or a stretched box.
    earth_.setDevicePixelRatio(earthDetail);
    setWindowTitle(QStringLiteral("Lumiva"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    // Fingers come as touches of their own, so that a hold, a double tap and a pinch can be told apart;
    // a pen comes as the mouse, which Qt makes of it.
    setAttribute(Qt::WA_AcceptTouchEvents);
    // Named by its interface rather than with setAccessibleName(), whose announcement would start Qt's
    // bridge to the desktop's accessibility here, before the window is shown (see QtToolkit).
    accessible_ = new AccessibleScene(this, QStringLiteral("Lumiva"));
    QAccessible::registerAccessibleInterface(accessible_);
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    setPalette(black);
    // The restored size and place of the client area; the window is shown maximised.
    setGeometry(35, 83, 634, 479);
}

SceneView::~SceneView()
{
    accessible_->setScene(nullptr);
    if (scene_) scene_->attach(nullptr);
    path_.attach(nullptr);
}

void SceneView::attach(Scene& scene, WindowEvents& events)
{
    scene_ = &scene;
    events_ = &events;
    scene.attach(this);
    accessible_->setScene(&scene);
    path_.attach(&scene.path);
    grid_ = PlanetGrid();
    layerStale_ = true;
    update();
}

void SceneView::shapeChanged(const Shape& shape, Layer layer, const Box& area)
{
    if (layer == Layer::Planets && scene_) {
        const std::vector<Shape>& planets = scene_->planets();
        const std::less<const Shape*> before;
        if (!planets.empty() && !before(&shape, planets.data()) &&
            before(&shape, planets.data() + planets.size()))
            grid_.note(std::size_t(&shape - planets.data()), area);
    }
    changed(layer, area);
}

void SceneView::changed(Layer layer, const Box& area)
{
    const std::optional<QRect> pixels = touchedPixels(area);
    const QRect visible = pixels ? pixels->intersected(rect()) : rect();
    if (visible.isEmpty()) return;

    if (layer == Layer::Planets && !layerStale_) {
        if (!pixels || ++layerDamageRects_ > maxSeparateRepaints)
            layerStale_ = true;
        else
            layerDamage_ += visible;
    }
    repaintPixels(pixels ? std::optional(visible) : std::nullopt);
}

void SceneView::repaintPixels(const std::optional<QRect>& pixels)
{
    if (pixels && pixels->isEmpty()) return;
    if (holding_) {
        if (!pixels || ++heldRects_ > maxSeparateRepaints)
            held_ = rect();
        else
            held_ += *pixels;
        return;
    }
    if (pendingUpdates_ > maxSeparateRepaints) return;  // the whole window is already on its way
    if (!pixels || ++pendingUpdates_ > maxSeparateRepaints)
        update();
    else
        update(*pixels);
}

void SceneView::paintHeld()
{
    holding_ = false;
    if (held_.isEmpty()) return;
    const QRegion area = std::exchange(held_, QRegion());
    heldRects_ = 0;
    repaint(area);
}

bool SceneView::wantsLayer() const
{
    return scene_ && scene_->planets().size() > layerFromPlanets_;
}

void SceneView::allocateLayer()
{
    const qreal ratio = devicePixelRatioF();
    const QSize pixels = (QSizeF(size()) * ratio).toSize();
    if (layer_.size() == pixels && layer_.devicePixelRatio() == ratio) return;
    layer_ = QImage(pixels, QImage::Format_RGB32);
    layer_.setDevicePixelRatio(ratio);
    layerStale_ = true;
}

void SceneView::dropLayer()
{
    if (layer_.isNull()) return;
    layer_ = QImage();
    layerStale_ = true;
}

void SceneView::refreshLayer()
{
    allocateLayer();
    if (!layerStale_ && layerDamage_.isEmpty()) return;
    const QRegion area = layerStale_ ? QRegion(rect()) : layerDamage_;
    drawPlanets(layer_, QPoint(0, 0), devicePixelsOf(area, layer_.devicePixelRatio(), layer_.rect()));
    layerDamage_ = QRegion();
    layerDamageRects_ = 0;
    layerStale_ = false;
}

void SceneView::paintPlanetsStraight(QPainter& painter, const QRegion& area)
{
    const qreal ratio = devicePixelRatioF();
    const QRegion devicePixels =
        devicePixelsOf(area, ratio, QRect(QPoint(0, 0), (QSizeF(size()) * ratio).toSize()));
    if (devicePixels.isEmpty()) return;
    // A few rows at a time, so that the scratch image stays small however large the window is.
    constexpr int bandRows = 64;
    const QRect bounds = devicePixels.boundingRect();
    QImage band;  // made when a planet first meets the repaint: a frame of the satellite over black needs none
    for (int top = bounds.top(); top <= bounds.bottom(); top += bandRows) {
        const QRegion piece = devicePixels.intersected(QRect(bounds.left(), top, bounds.width(), bandRows));
        if (piece.isEmpty()) continue;
        if (!anyPlanetMeets(piece.boundingRect(), ratio)) {
            // Black alone: filled in place, without a pass through the band. Most of a first frame is so.
            for (const QRect& r : piece)
                painter.fillRect(QRectF(QPointF(r.topLeft()) / ratio, QSizeF(r.size()) / ratio), Qt::black);
            continue;
        }
        if (band.isNull()) {
            band = QImage(bounds.width(), std::min(bandRows, bounds.height()), QImage::Format_RGB32);
            band.setDevicePixelRatio(ratio);
        }
        const QPoint origin(bounds.left(), top);
        drawPlanets(band, origin, piece);
        // Each device pixel of the piece once, straight from the band, as the layer would be drawn.
        for (const QRect& r : piece)
            painter.drawImage(QPointF(r.topLeft()) / ratio, band, r.translated(-origin));
    }
}

bool SceneView::anyPlanetMeets(const QRect& devicePixels, qreal ratio) const
{
    // With the margin that drawPlanets gives antialiasing.
    const float left = float(devicePixels.left() / ratio) - 1,
                right = float((devicePixels.right() + 1) / ratio) + 1;
    const float top = float(devicePixels.top() / ratio) - 1,
                bottom = float((devicePixels.bottom() + 1) / ratio) + 1;
    return std::any_of(scene_->planets().begin(), scene_->planets().end(), [&](const Shape& p) {
        return p.shown() && !isAway(p.box(), left, top, right, bottom);
    });
}

void SceneView::drawPlanets(QImage& image, QPoint origin, const QRegion& devicePixels)
{
    if (devicePixels.isEmpty()) return;
    const qreal ratio = image.devicePixelRatio();
    const QRegion pieces = devicePixels.translated(-origin);
    for (const QRect& piece : pieces) fillBlack(image, piece);
    const QRect bounds = devicePixels.boundingRect();
    // Antialiasing reaches at most a pixel past a box: a margin of a logical pixel holds it at any ratio.
    const float left = float(bounds.left() / ratio) - 1, right = float((bounds.right() + 1) / ratio) + 1;
    const float top = float(bounds.top() / ratio) - 1, bottom = float((bounds.bottom() + 1) / ratio) + 1;
    const std::vector<Shape>& planets = scene_->planets();
    auto away = [&](const Box& b) { return isAway(b, left, top, right, bottom); };
    std::size_t found = 0;
    candidates_.resize(planets.size());
    // A small repaint among many planets looks only at those the grid has near it; a large one reads them
    // all in one pass without a branch per planet, which costs less than gathering them from the grid.
    const float windowWidth = float(width()), windowHeight = float(height());
    if (planets.size() > gridFromPlanets &&
        (right - left) * (bottom - top) < windowWidth * windowHeight / 16) {
        if (!grid_.usable(windowWidth, windowHeight)) grid_.rebuild(planets, windowWidth, windowHeight);
        grid_.near(left, top, right, bottom, nearby_);
        // In index order, as the pass over all of them gives them: the grid gives them so.
        for (std::uint32_t i : nearby_)
            if (i < planets.size() && planets[i].shown() && !away(planets[i].box())) candidates_[found++] = i;
    } else {
        for (std::size_t i = 0; i < planets.size(); ++i) {
            candidates_[found] = static_cast<std::uint32_t>(i);
            found += std::size_t(!away(planets[i].box())) & std::size_t(planets[i].shown());
        }
    }
    for (const QRect& piece : pieces) drawPieceOfPlanets(image, origin, piece, found);
}

void SceneView::drawPieceOfPlanets(QImage& image, QPoint origin, const QRect& piece, std::size_t found)
{
    const std::vector<Shape>& planets = scene_->planets();
    const qreal ratio = image.devicePixelRatio();
    auto boxOf = [&](const Shape& p) { return scaled(toRectF(p.box()), ratio).translated(-QPointF(origin)); };
    // In a pile, most of each planet is painted over by the solid middles of those above it, and need not
    // be drawn. A piece with too many planets over too many rows is drawn whole, so that the covers stay
    // small.
    constexpr std::size_t coverBudget = std::size_t(1) << 16;
    const bool useCovers = (found + 1) * std::size_t(piece.height()) <= coverBudget;
    // Once the planets in front cover the whole piece, those behind them do not show at all.
    std::size_t shown = found;
    if (useCovers) {
        covers_.start(piece, found);
        for (std::size_t k = 0; k < found && shown == found; ++k) {
            covers_.addNext(raster_, image, boxOf(planets[candidates_[k]]));
            if (covers_.whole()) shown = k + 1;
        }
    }
    // Back to front: the lowest index, the one the pointer picks, is drawn on top.
    for (std::size_t k = shown; k-- > 0;) {
        const Shape& p = planets[candidates_[k]];
        const std::optional<RowCover> hidden = useCovers ? std::optional(covers_.over(k)) : std::nullopt;
        if (!raster_.draw(image, boxOf(p), toQRgb(p.fill()), piece, hidden ? &*hidden : nullptr))
            drawEllipseDirectly(image, origin, p, piece);
    }
}

void SceneView::drawEllipseDirectly(QImage& image, QPoint origin, const Shape& planet, const QRect& piece)
{
    QPainter painter(&image);
    const qreal ratio = image.devicePixelRatio();
    painter.setClipRect(
        QRectF(piece.x() / ratio, piece.y() / ratio, piece.width() / ratio, piece.height() / ratio));
    painter.translate(-QPointF(origin) / ratio);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(toQColor(planet.fill()));
    painter.drawEllipse(toRectF(planet.box()));
}

void SceneView::drawOverlay(QPainter& painter, const QRegion& area)
{
    auto meets = [&](const Shape& s) {
        if (!s.shown()) return false;
        const std::optional<QRect> pixels = touchedPixels(s.box());
        return !pixels || area.intersects(*pixels);
    };
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (meets(scene_->Öörth)) painter.drawImage(toRectF(scene_->Öörth.box()), earth_);
    // Over the Earth too, which is planet 0's picture.
    path_.paint(painter, area);
    if (meets(scene_->Kohdistin)) {
        // The outline lies inside the box, so the marker covers exactly the planet it fits. A box no wider
        // or taller than the pen is all outline: the stroke's centre line would have no length, so the
        // box is filled instead, and the smallest planets are marked too.
        const QRectF box = toRectF(scene_->Kohdistin.box());
        const qreal half = Scene::markerPen / 2;
        const QColor green = toQColor(scene_->Kohdistin.fill());
        if (box.width() > Scene::markerPen && box.height() > Scene::markerPen) {
            painter.setPen(QPen(green, Scene::markerPen, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(box.adjusted(half, half, -half, -half));
        } else {
            painter.fillRect(box, green);
        }
    }
    if (meets(scene_->Satelliitti))
        satellite_.draw(painter, toRectF(scene_->Satelliitti.box()), toQColor(scene_->Satelliitti.fill()));
}

void SceneView::paintEvent(QPaintEvent* event)
{
    pendingUpdates_ = 0;
    QPainter painter(this);
    if (!scene_) {
        painter.fillRect(rect(), Qt::black);
        return;
    }
    if (wantsLayer()) {
        refreshLayer();
        painter.drawImage(QPoint(0, 0), layer_);
    } else {
        dropLayer();
        paintPlanetsStraight(painter, event->region());
    }
    drawOverlay(painter, event->region());
}

void SceneView::resizeEvent(QResizeEvent*)
{
    if (wantsLayer()) allocateLayer();
    if (events_) events_->Resize();
}

void SceneView::closeEvent(QCloseEvent* event)
{
    event->ignore();
    if (events_) events_->Unload();
}

void SceneView::mousePressEvent(QMouseEvent* event)
{
    const int button = buttonCode(*event);
    leftPressedLast_ = button == 1;
    if (button && events_)
        events_->MouseDown(button, float(event->position().x()), float(event->position().y()));
}

void SceneView::mouseReleaseEvent(QMouseEvent* event)
{
    const int button = buttonCode(*event);
    if (button && events_)
        events_->MouseUp(button, float(event->position().x()), float(event->position().y()));
}

void SceneView::mouseMoveEvent(QMouseEvent* event)
{
    if (events_)
        events_->MouseMove(buttonsCode(*event), float(event->position().x()),
                           float(event->position().y()));
}

void SceneView::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Qt sends the second press of a quick pair as this event, also when the first press chose a popup item
    // or closed a dialog. Only the left button's, with both presses here, is a double-click; otherwise it is
    // the press it stands for.
    if (buttonCode(*event) != 1 || !leftPressedLast_) {
        mousePressEvent(event);
        return;
    }
    leftPressedLast_ = false;
    if (events_) events_->DblClick();
}

void SceneView::keyPressEvent(QKeyEvent* event)
{
    // The keyboard's way to the popup: a right-button press where the pointer is. A pointer outside the
    // client area presses at the nearest point inside it, so that a new planet lands where it can be seen.
    if (!events_) {
        QWidget::keyPressEvent(event);
        return;
    }
    if (!isMenuKey(*event)) {
        events_->KeyDown(keyPress(*event));
        return;
    }
    const QPointF at = mapFromGlobal(QPointF(QCursor::pos()));
    leftPressedLast_ = false;
    events_->MenuKey(float(std::clamp(at.x(), 0.0, qreal(width() - 1))),
                     float(std::clamp(at.y(), 0.0, qreal(height() - 1))));
}

bool SceneView::focusNextPrevChild(bool)
{
    // Tab and Shift+Tab choose planets: the window has no other child to take the focus.
    return false;
}

void SceneView::focusPlanet(std::optional<int> planet)
{
    accessible_->focusPlanet(planet);
}

void SceneView::describe(const QString& description)
{
    accessible_->setDescription(description);
}

bool SceneView::pinched(QNativeGestureEvent& event)
{
    // A touchpad's zoom comes as a beginning, steps that each scale by 1 + value, and an end.
    if (!events_) return false;
    const float x = float(event.position().x()), y = float(event.position().y());
    switch (event.gestureType()) {
    case Qt::BeginNativeGesture:
        pinchScale_ = 1;
        pinching_ = true;
        events_->PinchBegin(x, y);
        return true;
    case Qt::ZoomNativeGesture:
        if (!pinching_) return false;
        pinchScale_ *= 1 + event.value();
        events_->PinchScale(float(pinchScale_));
        return true;
    case Qt::EndNativeGesture:
        if (!std::exchange(pinching_, false)) return false;
        events_->PinchEnd();
        return true;
    default: return false;
    }
}

bool SceneView::touched(QTouchEvent& event)
{
    // A touchpad's fingers move the pointer: the mouse's events come of them.
    if (!event.pointingDevice() || event.pointingDevice()->type() != QInputDevice::DeviceType::TouchScreen)
        return false;
    event.accept();
    if (!events_) return true;
    leftPressedLast_ = false;
    // A sequence begins with no finger down: one that the program still counts lost its lift somewhere.
    if (event.type() == QEvent::TouchCancel || event.type() == QEvent::TouchBegin) events_->TouchCancel();
    if (event.type() == QEvent::TouchCancel) return true;
    // Each handler may run the event loop (a popup, a flight), so the points are copied first.
    const QList<QEventPoint> points = event.points();
    for (const QEventPoint& point : points) {
        const float x = float(point.position().x()), y = float(point.position().y());
        switch (point.state()) {
        case QEventPoint::Pressed: events_->TouchDown(point.id(), x, y); break;
        case QEventPoint::Updated: events_->TouchMove(point.id(), x, y); break;
        case QEventPoint::Released: events_->TouchUp(point.id(), x, y); break;
        default: break;
        }
    }
    return true;
}

bool SceneView::event(QEvent* event)
{
    // Qt pairs a press in the popup or a dialog with the next press here into a double-click. A press
    // elsewhere needs the pointer to leave this window, a modal dialog over it, or another window made
    // active: after any of these the next press here is the first of a pair of its own.
    switch (event->type()) {
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
        if (touched(*static_cast<QTouchEvent*>(event))) return true;
        break;
    case QEvent::NativeGesture:
        if (pinched(*static_cast<QNativeGestureEvent*>(event))) return true;
        break;
    case QEvent::Leave:
    case QEvent::WindowBlocked:
    case QEvent::WindowDeactivate: leftPressedLast_ = false; break;
    default: break;
    }
    return QWidget::event(event);
}

}  // namespace lumiva
