/*
 * Sorts finger events into gestures through one phase that the finger events and the timed holdDue
 * all share. A lone finger starts as Pressed; movement, a second finger or the hold time turns
 * that into Dragging, Pinching or Spent. Spent ignores moves and further fingers until the last
 * finger has gone, when the phase returns to Idle.
 */
#include "editing/TouchGestures.h"

#include <algorithm>
#include <cmath>

namespace lumiva {

namespace {

float distance(float x1, float y1, float x2, float y2)
{
    return std::hypot(x2 - x1, y2 - y1);
}

}  // namespace

bool TouchGestures::secondTap(float X, float Y) const
{
    // The time runs from landing to landing, since `at` holds landedAt_, but the distance is taken
    // from where the first tap lifted.
    return lastTap_ && toolkit_.clock() - lastTap_->at <= toolkit_.doubleTapSeconds() &&
           distance(lastTap_->X, lastTap_->Y, X, Y) <= toolkit_.doubleTapDistance();
}

void TouchGestures::armHold()
{
    toolkit_.callForTouchAt(toolkit_.clock() + holdSeconds, [this] { holdDue(); });
}

void TouchGestures::disarmHold()
{
    toolkit_.callForTouchAt(0, nullptr);
}

void TouchGestures::holdDue()
{
    // A call that comes once the press has become a drag or a pinch, or has ended, must not open
    // anything.
    if (phase_ != Phase::Pressed || fingers_.empty()) return;
    phase_ = Phase::Spent;
    lastTap_.reset();
    target_.hold(fingers_.front().X, fingers_.front().Y);
}

std::vector<TouchGestures::Finger>::iterator TouchGestures::findFinger(int id)
{
    return std::find_if(fingers_.begin(), fingers_.end(), [id](const Finger& f) { return f.id == id; });
}

float TouchGestures::pinchDistance() const
{
    return distance(fingers_[0].X, fingers_[0].Y, fingers_[1].X, fingers_[1].Y);
}

void TouchGestures::down(int id, float X, float Y)
{
    fingers_.push_back({id, X, Y});
    if (fingers_.size() == 1) {
        if (secondTap(X, Y)) {
            // Forgetting the tap keeps a quick third one from making another double tap. Spent
            // sends no fingerDown for this landing, though its lift still sends fingerUp.
            lastTap_.reset();
            phase_ = Phase::Spent;
            target_.doubleTap();
            return;
        }
        phase_ = Phase::Pressed;
        landed_ = fingers_.front();
        landedAt_ = toolkit_.clock();
        armHold();
        target_.fingerDown(X, Y);
        return;
    }
    if (fingers_.size() == 2 && (phase_ == Phase::Pressed || phase_ == Phase::Dragging)) {
        disarmHold();
        lastTap_.reset();
        phase_ = Phase::Pinching;
        pinchFrom_ = pinchDistance();
        target_.pinchBegin(fingers_[0].X, fingers_[0].Y, X, Y);
    }
    // A third finger, or a second one after the gesture was spent, does nothing.
}

void TouchGestures::move(int id, float X, float Y)
{
    const auto finger = findFinger(id);
    if (finger == fingers_.end()) return;
    finger->X = X;
    finger->Y = Y;
    const auto index = finger - fingers_.begin();
    switch (phase_) {
    case Phase::Pressed:
        // Only the first finger can start a drag, and the limit itself still counts as staying
        // put: from (100, 100), a move to (106, 100) remains a press and (107, 100) drags.
        if (index != 0 || distance(landed_.X, landed_.Y, X, Y) <= holdTolerance) return;
        disarmHold();
        lastTap_.reset();
        phase_ = Phase::Dragging;
        target_.fingerDrag(X, Y);
        return;
    case Phase::Dragging:
        if (index == 0) target_.fingerDrag(X, Y);
        return;
    case Phase::Pinching:
        // Fingers that landed on one point have no distance to scale by.
        if (index < 2 && pinchFrom_ > 0) target_.pinchTo(pinchDistance() / pinchFrom_);
        return;
    default: return;
    }
}

void TouchGestures::up(int id, float X, float Y)
{
    const auto finger = findFinger(id);
    if (finger == fingers_.end()) return;
    // Worked out before the erase, which invalidates the iterator and shifts the later fingers
    // down. Lifting a third finger leaves the pinch running.
    const bool ofThePinch = finger - fingers_.begin() < 2;
    fingers_.erase(finger);
    if (phase_ == Phase::Pinching && ofThePinch) {
        phase_ = fingers_.empty() ? Phase::Idle : Phase::Spent;
        target_.pinchEnd();
        if (fingers_.empty()) target_.fingerUp(X, Y);
        return;
    }
    if (!fingers_.empty()) {
        // The first finger left the pinch's second behind: it drags nothing.
        if (phase_ == Phase::Pressed || phase_ == Phase::Dragging) {
            disarmHold();
            phase_ = Phase::Spent;
        }
        return;
    }
    if (phase_ == Phase::Pressed) {
        disarmHold();
        lastTap_ = Tap{landedAt_, X, Y};
    }
    phase_ = Phase::Idle;
    target_.fingerUp(X, Y);
}

void TouchGestures::cancel()
{
    if (fingers_.empty()) return;
    // Copied before the clear, because the release still needs a position. A later up for one of
    // these fingers finds no entry and is ignored.
    const Finger last = fingers_.front();
    const Phase was = phase_;
    fingers_.clear();
    phase_ = Phase::Idle;
    lastTap_.reset();
    disarmHold();
    if (was == Phase::Pinching) target_.pinchEnd();
    target_.fingerUp(last.X, last.Y);
}

}  // namespace lumiva
