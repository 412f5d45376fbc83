#include "toolkit/qt/AfterFirstFrame.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace lumiva {

void AfterFirstFrame::run(std::function<void()> action)
{
    // A window already on screen has had its first frame, or has it on its way: nothing waits for it.
    if (done_ || (held_.empty() && !painted_ && window_.isVisible())) {
        done_ = true;
        action();
        return;
    }
    if (held_.empty() && !painted_) window_.installEventFilter(this);
    held_.push_back(std::move(action));
}

bool AfterFirstFrame::eventFilter(QObject*, QEvent* event)
{
    // From the event loop, once the paint has been handed to the window system, not from inside it.
    if (event->type() == QEvent::Paint && !painted_) {
        painted_ = true;
        window_.removeEventFilter(this);
        QTimer::singleShot(0, this, [this] { runHeld(); });
    }
    return false;
}

void AfterFirstFrame::runHeld()
{
    done_ = true;
    // One asked for by an action runs at once, inside it.
    std::vector<std::function<void()>> held = std::move(held_);
    held_.clear();
    for (const auto& action : held) action();
}

}  // namespace lumiva
