#pragma once

#include <QObject>
#include <functional>
#include <vector>

class QWidget;

namespace lumiva {

/// Runs what a window's first frame does not draw (a line of text and its fonts, the window's icon) once
/// that frame is on screen, so that nothing it does not need is loaded before it.
class AfterFirstFrame : public QObject {
public:
    explicit AfterFirstFrame(QWidget& window) : window_(window) {}

    /// Runs `action` from the event loop after the window's first paint, in the order asked; at once when
    /// the window is already shown.
    void run(std::function<void()> action);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void runHeld();

    QWidget& window_;
    std::vector<std::function<void()>> held_;
    bool painted_ = false;
    bool done_ = false;
};

}  // namespace lumiva
