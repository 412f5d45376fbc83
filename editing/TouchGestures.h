#pragma once

#include <optional>
#include <vector>

#include "toolkit/Toolkit.h"

namespace lumiva {

/// What the fingers do, in the mouse's terms, for the window to carry out.
class TouchTarget {
public:
    virtual ~TouchTarget() = default;
    /// A finger landed: the hover at that point, then the left button's press.
    virtual void fingerDown(float X, float Y) = 0;
    /// It moved beyond the hold's tolerance, or on from there: a move with the left button held.
    virtual void fingerDrag(float X, float Y) = 0;
    /// The last finger left, whatever the fingers did: the left button's release.
    virtual void fingerUp(float X, float Y) = 0;
    /// One finger stayed put for the hold time: the right button's press there, which opens the popup.
    virtual void hold(float X, float Y) = 0;
    /// A finger landed close to a tap just before: the double-click.
    virtual void doubleTap() = 0;
    /// A second finger landed while the first still touched, at the two points given.
    virtual void pinchBegin(float X1, float Y1, float X2, float Y2) = 0;
    /// The two fingers are `scale` times as far apart as they were at the pinch's beginning.
    virtual void pinchTo(float scale) = 0;
    /// One of the two left: the pinch is over; the fingers still down do nothing more.
    virtual void pinchEnd() = 0;
};

/// Tells the gestures of the touch screen apart: a tap, a double tap, a hold, a drag and a pinch. Keeps
/// what the fingers did so far, and calls `target` as each gesture shows itself; the hold waits on the
/// toolkit's clock. Everything it calls may run the event loop (a popup, a flight) and bring the next
/// touches in there, so it has always taken note of a touch before it calls out.
class TouchGestures {
public:
    /// The hold opens the popup after this long...
    static constexpr double holdSeconds = 0.5;
    /// ...when the finger stayed within this many logical pixels of where it landed. So far it is no drag.
    static constexpr float holdTolerance = 6;

    TouchGestures(Toolkit& toolkit, TouchTarget& target) : toolkit_(toolkit), target_(target) {}

    void down(int id, float X, float Y);
    void move(int id, float X, float Y);
    void up(int id, float X, float Y);
    /// Every finger left at once, taken away by the system.
    void cancel();

private:
    struct Finger {
        int id;
        float X;
        float Y;
    };
    enum class Phase { Idle, Pressed, Dragging, Pinching, Spent };
    struct Tap {
        double at;
        float X;
        float Y;
    };

    bool secondTap(float X, float Y) const;
    void armHold();
    void disarmHold();
    void holdDue();
    std::vector<Finger>::iterator findFinger(int id);
    float pinchDistance() const;

    Toolkit& toolkit_;
    TouchTarget& target_;
    std::vector<Finger> fingers_;  // in the order they landed: the first two make a pinch
    Phase phase_ = Phase::Idle;
    Finger landed_{};              // where the first finger landed
    double landedAt_ = 0;
    std::optional<Tap> lastTap_;   // a tap that a second one may make a double tap
    float pinchFrom_ = 0;          // the distance of the fingers when the pinch began
};

}  // namespace lumiva
