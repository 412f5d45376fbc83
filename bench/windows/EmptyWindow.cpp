// The floor to compare Lumiva with: a maximised, black Win32 window titled "Tyhjä" that does nothing but
// repaint a satellite-sized square 25 times a second on the frame schedule Lumiva keeps (frame n ends at
// origin + n/25 s), waiting on the same timer, and stamps each paint. With "--idle" it does not repaint.
#include <windows.h>

#include <cmath>
#include <cwchar>

#include "bench/windows/PaintStamp.h"
#include "toolkit/win32/FrameWait.h"

namespace {

LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT paint{};
        HDC dc = ::BeginPaint(window, &paint);
        ::FillRect(dc, &paint.rcPaint, static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH)));
        ::EndPaint(window, &paint);
        lumiva::bench::stampPaint();
        return 0;
    }
    case WM_ERASEBKGND: return 1;
    case WM_CLOSE: ::ExitProcess(0);
    default: return ::DefWindowProcW(window, message, wParam, lParam);
    }
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR commandLine, int)
{
    const bool idle = std::wcsstr(commandLine, L"--idle") != nullptr;
    WNDCLASSEXW c{};
    c.cbSize = sizeof c;
    c.lpfnWndProc = procedure;
    c.hInstance = instance;
    c.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    c.lpszClassName = L"Tyhja";
    ::RegisterClassExW(&c);
    HWND window = ::CreateWindowExW(0, c.lpszClassName, L"Tyhjä", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT,
                                    634, 479, nullptr, nullptr, instance, nullptr);
    ::ShowWindow(window, SW_SHOWMAXIMIZED);
    ::UpdateWindow(window);

    lumiva::FrameWait wait;
    const double origin = wait.clock();
    for (long frame = 1;; ++frame) {
        const double deadline = idle ? INFINITY : origin + frame / 25.0;
        while (wait.clock() < deadline) {
            wait.waitForMessageOrDeadline(deadline);
            MSG message{};
            while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) ::DispatchMessageW(&message);
        }
        const RECT square{362, 263, 371, 272};
        ::InvalidateRect(window, &square, FALSE);
        ::UpdateWindow(window);
    }
}
