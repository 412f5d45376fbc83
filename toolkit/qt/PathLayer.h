#pragma once

#include <QImage>

#include "scene/FlightPath.h"

class QPainter;
class QWidget;

namespace lumiva {

/// Draws the satellite's path for a view. Each new piece of the line is drawn once, into an image of the
/// view's size, so that a paint costs one blit of it however long the path has grown. The image exists
/// only while there is a line to show: a path that is off or empty holds no memory.
class PathLayer : private PathListener {
public:
    explicit PathLayer(QWidget& view) : view_(view) {}
    PathLayer(const PathLayer&) = delete;
    PathLayer& operator=(const PathLayer&) = delete;

    /// Shows `path` (which outlives the layer, or is detached first), or nothing.
    void attach(FlightPath* path);
    /// Draws the line over what `painter` has drawn on the view so far.
    void paint(QPainter& painter);
    /// The memory the drawn line holds.
    qsizetype bytes() const { return image_.sizeInBytes(); }

private:
    void extended(PathPoint from, PathPoint to) override;
    void cleared() override;
    bool fitsView() const;
    void redrawAll();

    QWidget& view_;
    FlightPath* path_ = nullptr;
    QImage image_;  // premultiplied, transparent where there is no line
};

}  // namespace lumiva
