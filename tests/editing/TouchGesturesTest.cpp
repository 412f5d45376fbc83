#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "editing/TouchGestures.h"
#include "toolkit/fake/FakeToolkit.h"

namespace lumiva {
namespace {

// What the gestures made of the fingers, in the mouse's terms, one word each.
struct Recording : TouchTarget {
    std::vector<std::string> calls;
    std::function<void()> duringHold;  // the popup's own loop, where the next touches arrive

    static std::string at(const char* what, float X, float Y)
    {
        std::ostringstream s;
        s << what << " " << X << "," << Y;
        return s.str();
    }
    void fingerDown(float X, float Y) override { calls.push_back(at("down", X, Y)); }
    void fingerDrag(float X, float Y) override { calls.push_back(at("drag", X, Y)); }
    void fingerUp(float X, float Y) override { calls.push_back(at("up", X, Y)); }
    void hold(float X, float Y) override
    {
        calls.push_back(at("hold", X, Y));
        if (duringHold) duringHold();
    }
    void doubleTap() override { calls.push_back("double tap"); }
    void pinchBegin(float X1, float Y1, float X2, float Y2) override
    {
        calls.push_back(at("pinch", X1, Y1) + " " + at("and", X2, Y2));
    }
    void pinchTo(float scale) override
    {
        std::ostringstream s;
        s << "scale " << scale;
        calls.push_back(s.str());
    }
    void pinchEnd() override { calls.push_back("pinch end"); }
};

class TouchGesturesTest : public testing::Test {
protected:
    // Lets `seconds` pass on the toolkit's clock, making the hold's call when it comes due.
    void wait(double seconds) { toolkit.advance(seconds); }
    std::string calls() const
    {
        std::string all;
        for (const std::string& c : target.calls) all += (all.empty() ? "" : "; ") + c;
        return all;
    }

    FakeToolkit toolkit;
    Recording target;
    TouchGestures touch{toolkit, target};
};

// One finger, still or moving, lifted soon or held: what the window is asked to do.
struct OneFingerCase {
    const char* name;
    float moveBy;   // logical pixels to the right, after 0.1 s
    double liftAt;  // seconds after the touch
    const char* calls;
};

void PrintTo(const OneFingerCase& c, std::ostream* os)
{
    *os << c.name;
}

class OneFingerTest : public TouchGesturesTest, public testing::WithParamInterface<OneFingerCase> {};

TEST_P(OneFingerTest, TheHoldWaitsHalfASecondForAFingerThatStaysWithinItsTolerance)
{
    const OneFingerCase& c = GetParam();
    touch.down(1, 100, 200);
    wait(0.1);
    if (c.moveBy != 0) touch.move(1, 100 + c.moveBy, 200);
    wait(c.liftAt - 0.1);
    touch.up(1, 100 + c.moveBy, 200);
    EXPECT_EQ(calls(), c.calls);
}

INSTANTIATE_TEST_SUITE_P(
    Fingers, OneFingerTest,
    testing::Values(OneFingerCase{"ATap", 0, 0.2, "down 100,200; up 100,200"},
                    OneFingerCase{"LiftedJustBeforeTheHold", 0, 0.49, "down 100,200; up 100,200"},
                    OneFingerCase{"AHold", 0, 0.5, "down 100,200; hold 100,200; up 100,200"},
                    OneFingerCase{"AHoldThatWobbled", 6, 0.8, "down 100,200; hold 106,200; up 106,200"},
                    OneFingerCase{"ADragFromTheFirstPixelBeyond", 6.5f, 0.8,
                                  "down 100,200; drag 106.5,200; up 106.5,200"},
                    OneFingerCase{"ADragThatStopsBeforeTheHold", 30, 0.3, "down 100,200; drag 130,200; up 130,200"}),
    [](const testing::TestParamInfo<OneFingerCase>& info) { return std::string(info.param.name); });

// A finger moving within its tolerance is no drag: a planet under it stays where it is until the finger has
// left the tolerance, and then it follows from where it landed.
TEST_F(TouchGesturesTest, MovesWithinTheToleranceAreNoDrag)
{
    touch.down(1, 100, 200);
    touch.move(1, 103, 204);
    touch.move(1, 99, 196);
    EXPECT_EQ(calls(), "down 100,200");
    touch.move(1, 110, 200);
    touch.move(1, 104, 200);  // back within it: the drag goes on
    EXPECT_EQ(calls(), "down 100,200; drag 110,200; drag 104,200");
    wait(1);
    EXPECT_EQ(target.calls.size(), 3u) << "a drag never turns into a hold";
}

// Two taps close in time and place: the second is the double-click, and nothing else.
struct TapsCase {
    const char* name;
    double apart;  // seconds from the first touch to the second
    float distance;
    bool doubleTap;
};

void PrintTo(const TapsCase& c, std::ostream* os)
{
    *os << c.name;
}

class DoubleTapTest : public TouchGesturesTest, public testing::WithParamInterface<TapsCase> {};

TEST_P(DoubleTapTest, TheSecondTapIsTheDoubleClickWithinThePlatformsTimeAndDistance)
{
    const TapsCase& c = GetParam();
    toolkit.tapSeconds = 0.4;
    toolkit.tapDistance = 20;
    touch.down(1, 300, 300);
    wait(0.05);
    touch.up(1, 300, 300);
    wait(c.apart - 0.05);
    touch.down(2, 300 + c.distance, 300);
    touch.up(2, 300 + c.distance, 300);
    const std::string second = Recording::at("down", 300 + c.distance, 300);
    if (c.doubleTap)
        EXPECT_EQ(calls(), "down 300,300; up 300,300; double tap; up " + second.substr(5));
    else
        EXPECT_EQ(calls(), "down 300,300; up 300,300; " + second + "; up " + second.substr(5));
}

INSTANTIATE_TEST_SUITE_P(
    Taps, DoubleTapTest,
    testing::Values(TapsCase{"Quick", 0.2, 0, true}, TapsCase{"AtTheLimitOfTime", 0.4, 0, true},
                    TapsCase{"TooSlow", 0.45, 0, false}, TapsCase{"AtTheLimitOfDistance", 0.2, 20, true},
                    TapsCase{"TooFarApart", 0.2, 21, false}),
    [](const testing::TestParamInfo<TapsCase>& info) { return std::string(info.param.name); });

// Only a tap begins a double tap: a hold or a drag before it does not, nor does a double tap a third tap.
TEST_F(TouchGesturesTest, OnlyATapMakesTheNextTapADoubleTap)
{
    const auto tap = [&] {
        touch.down(1, 50, 50);
        touch.up(1, 50, 50);
    };
    touch.down(1, 50, 50);
    wait(0.6);  // a hold
    touch.up(1, 50, 50);
    tap();
    wait(0.1);
    tap();  // the double tap
    wait(0.1);
    tap();  // the first tap of a pair of its own
    EXPECT_EQ(calls(),
              "down 50,50; hold 50,50; up 50,50; down 50,50; up 50,50; double tap; up 50,50; down 50,50; up 50,50");
}

// Two fingers pinch: the scale is their distance over the distance when the second landed; the first
// finger's drag ends there, and when one of the two lifts, the other does nothing more.
TEST_F(TouchGesturesTest, TwoFingersPinchByTheRatioOfTheirDistances)
{
    touch.down(1, 100, 100);
    touch.down(2, 140, 130);  // 50 apart
    touch.move(2, 180, 160);  // 100 apart
    touch.move(1, 140, 130);  // 50 apart
    wait(1);                  // no hold
    touch.up(2, 180, 160);
    touch.move(1, 400, 400);
    touch.up(1, 400, 400);
    EXPECT_EQ(calls(), "down 100,100; pinch 100,100 and 140,130; scale 2; scale 1; pinch end; up 400,400");
}

// Fingers that land on one point, or a third finger, change no size.
TEST_F(TouchGesturesTest, FingersWithNoDistanceAndAThirdFingerScaleNothing)
{
    touch.down(1, 100, 100);
    touch.down(2, 100, 100);
    touch.move(2, 150, 100);
    touch.down(3, 300, 300);
    touch.move(3, 400, 400);
    touch.up(3, 400, 400);
    touch.up(1, 100, 100);
    touch.up(2, 150, 100);
    EXPECT_EQ(calls(), "down 100,100; pinch 100,100 and 100,100; pinch end; up 150,100");
}

// The system takes the fingers away: what they began ends as a lift would end it, and the next touch
// begins afresh, also no double tap.
TEST_F(TouchGesturesTest, ACancelEndsWhatTheFingersBegan)
{
    touch.down(1, 10, 10);
    touch.down(2, 60, 10);
    touch.cancel();
    touch.down(3, 10, 10);
    touch.cancel();
    touch.down(4, 10, 10);
    wait(0.5);
    EXPECT_EQ(calls(), "down 10,10; pinch 10,10 and 60,10; pinch end; up 10,10; down 10,10; up 10,10; down 10,10; "
                       "hold 10,10");
}

// The popup that a hold opens runs its own loop, where the finger lifts: the lift finds the hold taken, and
// the hold is made once.
TEST_F(TouchGesturesTest, TheFingerMayLiftInsideThePopupOfItsHold)
{
    target.duringHold = [&] { touch.up(1, 100, 200); };
    touch.down(1, 100, 200);
    wait(0.5);
    wait(0.5);
    touch.down(2, 100, 200);  // no double tap: the hold was no tap
    EXPECT_EQ(calls(), "down 100,200; hold 100,200; up 100,200; down 100,200");
}

}  // namespace
}  // namespace lumiva
