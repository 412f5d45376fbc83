#pragma once

#include <QImage>
#include <QRegion>
#include <QWidget>

#include "scene/Scene.h"
#include "toolkit/WindowEvents.h"
#include "toolkit/qt/PathLayer.h"
#include "toolkit/qt/PlanetRaster.h"

namespace lumiva {

/// The main window: draws the scene and hands its events to the program.
///
/// The planets are kept drawn in a layer image that is redrawn only where a planet changed, so that an
/// expose or a frame costs a blit of the layer plus the few shapes drawn over it. Each change of the scene
/// repaints only the old and new box of the shape that changed.
class SceneView : public QWidget, private DamageListener {
public:
    SceneView();
    ~SceneView() override;

    /// Shows `scene` and sends the window's events to `events`; both outlive the view.
    void attach(Scene& scene, WindowEvents& events);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void changed(Layer layer, const Box& area) override;
    void allocateLayer();
    void refreshLayer();
    void drawPlanets(const QRegion& area);
    void drawEllipseDirectly(const Shape& planet, const QRect& piece);
    void drawOverlay(QPainter& painter, const QRegion& area);

    Scene* scene_ = nullptr;
    WindowEvents* events_ = nullptr;
    QImage earth_;
    QImage layer_;
    PlanetRaster raster_;
    PathLayer path_{*this};  // over the planets and the Earth, under the marker and the satellite
    QRegion layerDamage_;  // where the layer is out of date
    int layerDamageRects_ = 0;
    bool layerStale_ = true;
    int pendingUpdates_ = 0;  // small repaint requests since the last paint
    bool leftPressedLast_ = false;  // the last press in any of the program's windows was the left one, here
};

}  // namespace lumiva
