#include <windows.h>

#include <gtest/gtest.h>

#include "scene/Scene.h"
#include "support/NoEvents.h"
#include "toolkit/win32/MainWindow.h"
#include "toolkit/win32/Win32Toolkit.h"

namespace lumiva {
namespace {

// The frame loop's waits on the real window system: a frame's changes reach the window before the frame
// waits, without a WM_PAINT that would end the wait at once, and skipping the look at the queue after a
// wait never leaves a message unhandled.
class FrameLoopTest : public ::testing::Test {
protected:
    FrameLoopTest()
    {
        window_.attach(scene_, events_, WindowHooks{});
        window_.watchPaints([this] { ++paints_; });
        ::ShowWindow(window_.handle(), SW_SHOW);
        // Whatever showing the window queued, its first paint among it, is handled before a case begins.
        for (const double end = toolkit_.clock() + 0.3; toolkit_.clock() < end;) toolkit_.pumpUntil(end);
    }

    COLORREF pixel(int x, int y)
    {
        HDC dc = ::GetDC(window_.handle());
        const COLORREF colour = ::GetPixel(dc, x, y);
        ::ReleaseDC(window_.handle(), dc);
        return colour;
    }

    static bool queued(UINT message)
    {
        MSG m{};
        return ::PeekMessageW(&m, nullptr, message, message, PM_NOREMOVE) != FALSE;
    }

    Scene scene_;
    test::NoEvents events_;
    MainWindow window_{false};
    Win32Toolkit toolkit_{window_};
    int paints_ = 0;
};

TEST_F(FrameLoopTest, AFramesChangesAreOnScreenBeforeItsWaitWithNothingLeftForWmPaint)
{
    // Away from the Earth, on black, first; then 20 pixels right, so that the old place and the new do
    // not meet.
    scene_.Satelliitti.move(500, 300);
    toolkit_.pumpUntil(toolkit_.clock() + 0.05);
    const int before = paints_;
    scene_.Satelliitti.move(520, 300);
    EXPECT_FALSE(::GetUpdateRect(window_.handle(), nullptr, FALSE)) << "the change asked for a WM_PAINT";
    toolkit_.pumpUntil(toolkit_.clock() + 0.05);
    EXPECT_EQ(paints_, before + 1);
    EXPECT_EQ(pixel(524, 304), RGB(255, 255, 0)) << "the satellite's new place";
    EXPECT_EQ(pixel(504, 304), RGB(0, 0, 0)) << "the satellite's old place";
    EXPECT_FALSE(::GetUpdateRect(window_.handle(), nullptr, FALSE));
    EXPECT_FALSE(queued(WM_PAINT));
}

TEST_F(FrameLoopTest, AMessageThatComesJustAfterAWaitThatItsDeadlineEndedIsHandledByTheNextWait)
{
    // Three times over, so that at least one of the first waits ends at its deadline and not for a message
    // of the window system's own.
    for (int i = 0; i < 3; ++i) {
        toolkit_.pumpUntil(toolkit_.clock() + 0.02);
        ASSERT_TRUE(::PostThreadMessageW(::GetCurrentThreadId(), WM_APP, 0, 0));
        toolkit_.pump();  // the frame loop's look at the top of the next frame, which may skip the queue
        const double start = toolkit_.clock();
        toolkit_.pumpUntil(start + 1.0);
        EXPECT_LT(toolkit_.clock() - start, 0.5) << "the wait did not end for the message";
        EXPECT_FALSE(queued(WM_APP)) << "the message was left in the queue";
        while (queued(WM_APP)) {
            MSG m{};
            ::PeekMessageW(&m, nullptr, WM_APP, WM_APP, PM_REMOVE);
        }
    }
}

}  // namespace
}  // namespace lumiva
