#pragma once

#include <QImage>
#include <QRegion>
#include <QWidget>
#include <optional>

#include "scene/Scene.h"
#include "toolkit/WindowEvents.h"
#include "toolkit/qt/DiscPicture.h"
#include "toolkit/qt/PathLayer.h"
#include "toolkit/qt/PlanetGrid.h"
#include "toolkit/qt/PlanetRaster.h"

/// The main window: draws the scene and hands its events to the program.
///
/// A world of many planets is kept drawn in a layer image that is redrawn only where a planet changed, so
/// that an expose or a frame costs a blit of the layer plus the few shapes drawn over it. A world of few
/// planets is drawn straight from the scene where the window is repainted, and holds no layer: a
/// whole-window image would cost more memory than everything else in the program on a large screen. Each
/// change of the scene repaints only the old and new box of the shape that changed.
class QNativeGestureEvent;
class QTouchEvent;

namespace lumiva {

class AccessibleScene;

class SceneView : public QWidget, private DamageListener {
public:
    SceneView();
    ~SceneView() override;

    /// Shows `scene` and sends the window's events to `events`; both outlive the view.
    void attach(Scene& scene, WindowEvents& events);

    /// Moves the accessible focus to planet `planet`, or to the window itself.
    void focusPlanet(std::optional<int> planet);
    /// Gives the window's accessible description, which its interface answers from then on.
    void describe(const QString& description);

    /// Keeps the changes that come from now on, to be painted together by paintHeld() without a request to
    /// Qt in between. A flight's frame makes its changes, paints them and waits: a request would be posted to
    /// the event loop and wake it, once more each frame, only to be taken at the wait's start.
    void holdRepaints() { holding_ = true; }
    /// Paints what was held, now, and takes the changes after it as they come again.
    void paintHeld();

    /// A world of more planets than this keeps them drawn in a layer; by default, where a full repaint
    /// straight from the scene would begin to cost more than a millisecond or so.
    static constexpr std::size_t defaultLayerFromPlanets = 256;
    /// Changes that number, so that tests and benchmarks can pick either way of drawing for any world.
    void setLayerFromPlanets(std::size_t planets)
    {
        layerFromPlanets_ = planets;
        update();
    }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool event(QEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    /// Hands a touch screen's fingers to the program; false for other touches, which Qt makes mouse events of.
    bool touched(QTouchEvent& event);
    /// Hands a touchpad's pinch to the program.
    bool pinched(QNativeGestureEvent& event);
    void changed(Layer layer, const Box& area) override;
    // Has `pixels` of the view repainted, or the whole view for none.
    void repaintPixels(const std::optional<QRect>& pixels);
    void shapeChanged(const Shape& shape, Layer layer, const Box& area) override;
    bool wantsLayer() const;
    void allocateLayer();
    void dropLayer();
    void refreshLayer();
    void paintPlanetsStraight(QPainter& painter, const QRegion& area);
    bool anyPlanetMeets(const QRect& devicePixels, qreal ratio) const;
    // Draws the planets, black first, over `devicePixels` (the window's) into `image`, whose top-left pixel
    // is the window's device pixel `origin`.
    void drawPlanets(QImage& image, QPoint origin, const QRegion& devicePixels);
    // One rectangle of that, in `image`'s pixels, with the first `found` of candidates_.
    void drawPieceOfPlanets(QImage& image, QPoint origin, const QRect& piece, std::size_t found);
    void drawEllipseDirectly(QImage& image, QPoint origin, const Shape& planet, const QRect& piece);
    void drawOverlay(QPainter& painter, const QRegion& area);

    AccessibleScene* accessible_;  // Qt's accessibility registry owns it, and deletes it with the view
    Scene* scene_ = nullptr;
    WindowEvents* events_ = nullptr;
    QImage earth_;
    QImage layer_;  // null while the world is drawn straight from the scene
    std::size_t layerFromPlanets_ = defaultLayerFromPlanets;
    PlanetRaster raster_;
    PathLayer path_{*this, [this](const std::optional<QRect>& pixels) { repaintPixels(pixels); }};  // over the
                                                 // planets and the Earth, under the marker and the satellite
    DiscPicture satellite_;  // the satellite's disc, drawn over everything else
    // From this many planets, a small repaint finds the planets near it from a grid.
    static constexpr std::size_t gridFromPlanets = 1024;
    PlanetGrid grid_;
    std::vector<std::uint32_t> nearby_;      // what the grid gives for a repaint
    std::vector<std::uint32_t> candidates_;  // the planets a drawing may touch, kept for its capacity
    PileCovers covers_;                      // over each candidate, what those above it cover
    QRegion layerDamage_;                    // where the layer is out of date
    int layerDamageRects_ = 0;
    bool layerStale_ = true;
    int pendingUpdates_ = 0;  // small repaint requests since the last paint
    bool holding_ = false;
    QRegion held_;  // what changed while holding
    int heldRects_ = 0;
    bool pinching_ = false;  // a touchpad's pinch began here
    double pinchScale_ = 1;  // its scale since it began
    bool leftPressedLast_ =
        false;  // the last press was the left one, here, and nothing took the pointer since
};

}  // namespace lumiva
