// The Qt toolkit's call at a deadline, which writes the autosave while no event arrives: it comes once, not
// before its deadline, also inside a frame's wait, and a newer call or an empty one takes its place.
#include <gtest/gtest.h>
#include <QWidget>

#include "toolkit/qt/QtToolkit.h"

using namespace lumiva;

namespace {

class LaterCallTest : public testing::Test {
protected:
    // Pumps, waiting for events, until `seconds` have passed.
    void pumpFor(double seconds)
    {
        const double end = toolkit.clock() + seconds;
        while (toolkit.clock() < end) toolkit.pumpUntil(end);
    }

    QWidget window;
    QtToolkit toolkit{window};
};

TEST_F(LaterCallTest, ComesOnceAtItsDeadlineInsideAWaitWithNoEvents)
{
    std::vector<double> calls;
    const double deadline = toolkit.clock() + 0.05;
    toolkit.callAt(deadline, [&] { calls.push_back(toolkit.clock()); });
    pumpFor(0.2);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_GE(calls[0], deadline);
}

TEST_F(LaterCallTest, ANewerCallReplacesTheOneWaitingAndAnEmptyOneDropsIt)
{
    int first = 0, second = 0;
    toolkit.callAt(toolkit.clock() + 0.02, [&] { ++first; });
    toolkit.callAt(toolkit.clock() + 0.04, [&] { ++second; });
    pumpFor(0.1);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);

    toolkit.callAt(toolkit.clock() + 0.02, [&] { ++second; });
    toolkit.callAt(0, nullptr);
    pumpFor(0.1);
    EXPECT_EQ(second, 1);
}

TEST_F(LaterCallTest, ACallMayAskForTheNextOne)
{
    int calls = 0;
    std::function<void()> again = [&] {
        if (++calls < 3) toolkit.callAt(toolkit.clock() + 0.01, again);
    };
    toolkit.callAt(toolkit.clock(), again);
    pumpFor(0.2);
    EXPECT_EQ(calls, 3);
}

}  // namespace
