#include "toolkit/win32/MainWindow.h"

#include <windowsx.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "persistence/win32/WinFiles.h"
#include "toolkit/win32/KeyTranslation.h"

namespace lumiva {
namespace {

// How often a world file handed over looks again whether the window is free to open it.
constexpr UINT busyRetryMs = 100;

// The restored window's client area and place on the screen, in logical pixels.
constexpr RECT restoredClient{35, 83, 35 + 634, 83 + 479};

// Present from Windows 10 1607 on; looked up, so that older systems and Wine without it still start.
UINT dpiOf(HWND window)
{
    using GetDpiForWindow = UINT(WINAPI*)(HWND);
    const auto get = reinterpret_cast<GetDpiForWindow>(
        reinterpret_cast<void*>(::GetProcAddress(::GetModuleHandleW(L"user32.dll"), "GetDpiForWindow")));
    if (get) return get(window);
    HDC screen = ::GetDC(nullptr);
    const UINT dpi = static_cast<UINT>(::GetDeviceCaps(screen, LOGPIXELSX));
    ::ReleaseDC(nullptr, screen);
    return dpi;
}

int buttonsHeld(WPARAM keys)
{
    return (keys & MK_LBUTTON ? 1 : 0) + (keys & MK_RBUTTON ? 2 : 0) + (keys & MK_MBUTTON ? 4 : 0);
}

}  // namespace

UINT MainWindow::raiseMessage()
{
    return ::RegisterWindowMessageW(L"io.github.lumiva.Lumiva.raise");
}

MainWindow::MainWindow(bool fromDesktop) : fromDesktop_(fromDesktop), cursor_(::LoadCursorW(nullptr, IDC_ARROW))
{
    const HINSTANCE instance = ::GetModuleHandleW(nullptr);
    WNDCLASSEXW c{};
    c.cbSize = sizeof c;
    c.style = CS_DBLCLKS;
    c.lpfnWndProc = procedure;
    c.hInstance = instance;
    c.hCursor = nullptr;  // set by WM_SETCURSOR from the pointer shape
    c.hbrBackground = nullptr;
    c.lpszClassName = windowClass;
    // The program's icon, when the resources carry one as their first.
    c.hIcon = ::LoadIconW(instance, MAKEINTRESOURCEW(1));
    if (!c.hIcon) c.hIcon = ::LoadIconW(nullptr, IDI_APPLICATION);
    ::RegisterClassExW(&c);

    window_ = ::CreateWindowExW(0, windowClass, L"Lumiva", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT,
                                CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, instance, this);
    scale_ = dpiOf(window_) / 96.0;
    RECT frame{LONG(restoredClient.left * scale_), LONG(restoredClient.top * scale_),
               LONG(restoredClient.right * scale_), LONG(restoredClient.bottom * scale_)};
    ::AdjustWindowRectEx(&frame, WS_OVERLAPPEDWINDOW, FALSE, 0);
    // The frame goes round the client area, whose corner stays where it belongs.
    ::SetWindowPos(window_, nullptr, frame.left, frame.top, frame.right - frame.left, frame.bottom - frame.top,
                   SWP_NOZORDER | SWP_NOACTIVATE);
}

MainWindow::~MainWindow()
{
    drawing_.reset();
    if (window_) ::DestroyWindow(window_);
}

void MainWindow::attach(Scene& scene, WindowEvents& events, WindowHooks hooks)
{
    scene_ = &scene;
    events_ = &events;
    hooks_ = std::move(hooks);
    drawing_ = std::make_unique<SceneDrawing>(window_, scene);
    drawing_->setScale(scale_);
}

float MainWindow::clientWidth() const
{
    RECT r{};
    ::GetClientRect(window_, &r);
    return logical(r.right);
}

float MainWindow::clientHeight() const
{
    RECT r{};
    ::GetClientRect(window_, &r);
    return logical(r.bottom);
}

void MainWindow::setCursor(HCURSOR cursor)
{
    cursor_ = cursor;
    // At once where the pointer is over the client area, not at its next move.
    POINT at{};
    ::GetCursorPos(&at);
    if (::WindowFromPoint(at) == window_) ::SetCursor(cursor_);
}

void MainWindow::setHint(const std::wstring& text)
{
    if (drawing_) drawing_->setHint(text);
}

POINT MainWindow::pointerInside() const
{
    POINT at{};
    ::GetCursorPos(&at);
    ::ScreenToClient(window_, &at);
    RECT r{};
    ::GetClientRect(window_, &r);
    return POINT{std::clamp<LONG>(at.x, 0, std::max<LONG>(r.right - 1, 0)),
                 std::clamp<LONG>(at.y, 0, std::max<LONG>(r.bottom - 1, 0))};
}

LRESULT CALLBACK MainWindow::procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
        ::SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    auto* self = reinterpret_cast<MainWindow*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
    if (!self || !self->events_) return ::DefWindowProcW(window, message, wParam, lParam);
    const LRESULT result = self->handle(message, wParam, lParam);
    // What a handler changed is on screen when it returns, in Windows' nested loops (a popup, a dialog)
    // as in the program's own.
    self->paintDamage();
    return result;
}

LRESULT MainWindow::handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT: OnPaint(); return 0;
    case WM_ERASEBKGND: return 1;  // the paint covers every pixel
    case WM_SIZE: OnSize(wParam); return 0;
    case WM_DPICHANGED: OnDpiChanged(wParam, *reinterpret_cast<const RECT*>(lParam)); return 0;
    case WM_LBUTTONDOWN: OnButtonDown(1, lParam); return 0;
    case WM_RBUTTONDOWN: OnButtonDown(2, lParam); return 0;
    case WM_MBUTTONDOWN: OnButtonDown(4, lParam); return 0;
    case WM_LBUTTONUP: OnButtonUp(1, lParam); return 0;
    case WM_RBUTTONUP: OnButtonUp(2, lParam); return 0;  // not to the default: no WM_CONTEXTMENU from it
    case WM_MBUTTONUP: OnButtonUp(4, lParam); return 0;
    case WM_LBUTTONDBLCLK: OnDoubleClick(1, lParam); return 0;
    case WM_RBUTTONDBLCLK: OnDoubleClick(2, lParam); return 0;
    case WM_MBUTTONDBLCLK: OnDoubleClick(4, lParam); return 0;
    case WM_MOUSEMOVE: OnMouseMove(wParam, lParam); return 0;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        if (OnKeyDown(wParam, lParam)) return 0;
        break;
    case WM_CONTEXTMENU: return 0;  // the menu key and Shift+F10 are taken at their press
    case WM_SETCURSOR:
        if (OnSetCursor(lParam)) return TRUE;
        break;
    case WM_ACTIVATE:
        if (LOWORD(wParam) == WA_INACTIVE) leftPressedLast_ = false;
        break;
    case WM_ENABLE: leftPressedLast_ = false; break;  // a modal dialog opens or closes over the window
    case WM_CLOSE: OnClose(); return 0;
    case WM_QUERYENDSESSION:
        if (hooks_.sessionEnding) hooks_.sessionEnding();
        return TRUE;
    case WM_ENDSESSION:
        if (wParam && hooks_.sessionEnded) hooks_.sessionEnded();
        return 0;
    case WM_TIMER:
        if (wParam == callTimer && hooks_.timer) hooks_.timer();
        if (wParam == handedTimer) OnHandedTimer();
        return 0;
    case WM_ENTERMENULOOP: inMenu_ = true; break;
    case WM_EXITMENULOOP: inMenu_ = false; break;
    case WM_COPYDATA: return OnCopyData(*reinterpret_cast<const COPYDATASTRUCT*>(lParam));
    default:
        if (message == raiseMessage()) return OnRaise();
        break;
    }
    return ::DefWindowProcW(window_, message, wParam, lParam);
}

void MainWindow::OnPaint()
{
    PAINTSTRUCT paint{};
    HDC dc = ::BeginPaint(window_, &paint);
    drawing_->paint(dc, paint.rcPaint);
    ::EndPaint(window_, &paint);
    if (paintWatcher_) paintWatcher_();
    if (!std::exchange(painted_, true) && hooks_.firstPaint) hooks_.firstPaint();
}

void MainWindow::paintDamage()
{
    if (drawing_ && drawing_->paintDamage() && paintWatcher_) paintWatcher_();
}

void MainWindow::OnSize(WPARAM kind)
{
    // A minimised window keeps its world's size: nothing is re-placed for the task bar.
    if (kind == SIZE_MINIMIZED) return;
    drawing_->resized();
    events_->Resize();
}

void MainWindow::OnDpiChanged(WPARAM dpi, const RECT& suggested)
{
    scale_ = HIWORD(dpi) / 96.0;
    drawing_->setScale(scale_);
    ::SetWindowPos(window_, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                   suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

void MainWindow::OnButtonDown(int button, LPARAM at)
{
    leftPressedLast_ = button == 1;
    if (held_++ == 0) ::SetCapture(window_);  // a drag goes on outside the window
    events_->MouseDown(button, logical(GET_X_LPARAM(at)), logical(GET_Y_LPARAM(at)));
}

void MainWindow::OnButtonUp(int button, LPARAM at)
{
    if (held_ > 0 && --held_ == 0) ::ReleaseCapture();
    events_->MouseUp(button, logical(GET_X_LPARAM(at)), logical(GET_Y_LPARAM(at)));
}

void MainWindow::OnDoubleClick(int button, LPARAM at)
{
    // Windows sends the second press of a quick pair as this message. Only the left button's, with both
    // presses here, is a double-click; otherwise it is the press it stands for.
    if (button != 1 || !leftPressedLast_) {
        OnButtonDown(button, at);
        return;
    }
    leftPressedLast_ = false;
    if (held_++ == 0) ::SetCapture(window_);
    events_->DblClick();
}

void MainWindow::OnMouseMove(WPARAM held, LPARAM at)
{
    events_->MouseMove(buttonsHeld(held), logical(GET_X_LPARAM(at)), logical(GET_Y_LPARAM(at)));
}

bool MainWindow::OnKeyDown(WPARAM key, LPARAM flags)
{
    if (isMenuKey(key)) {
        OnMenuKey();
        return true;
    }
    // Alt and F10 alone keep their system meanings: the window menu, Alt+F4.
    if (key == VK_MENU || key == VK_F10 || ::GetKeyState(VK_MENU) < 0) return false;
    leftPressedLast_ = false;
    events_->KeyDown(keyPress(key, flags));
    return true;
}

void MainWindow::OnMenuKey()
{
    // The keyboard's way to the popup: a right-button press where the pointer is, or at the nearest point
    // inside the client area, so that a new planet lands where it can be seen.
    // With a planet chosen by the keyboard, the planet commands act on that one.
    const POINT at = pointerInside();
    leftPressedLast_ = false;
    events_->MenuKey(logical(at.x), logical(at.y));
}

bool MainWindow::OnSetCursor(LPARAM hit)
{
    if (LOWORD(hit) != HTCLIENT) return false;
    ::SetCursor(cursor_);
    return true;
}

void MainWindow::OnClose()
{
    // The close box, Alt+F4, the window menu and a task manager's "end task" all come here.
    events_->Unload();
}

LRESULT MainWindow::OnRaise()
{
    // Only a window that a Start-menu start made is the one such a start hands over to.
    if (!fromDesktop_) return 0;
    if (::IsIconic(window_)) ::ShowWindow(window_, SW_RESTORE);
    // A dialog that waits for an answer gets the focus, so that the user can answer it.
    const HWND front = ::GetLastActivePopup(window_);
    ::SetForegroundWindow(front ? front : window_);
    return raised;
}

LRESULT MainWindow::OnCopyData(const COPYDATASTRUCT& data)
{
    if (!fromDesktop_ || data.dwData != handedFile || !data.lpData || data.cbData == 0) return 0;
    handed_.push_back(winfiles::narrow(
        std::wstring(static_cast<const wchar_t*>(data.lpData), data.cbData / sizeof(wchar_t))));
    // Opened from the loop, not here: the other start waits for this answer, and a warning about the file
    // would keep it waiting.
    ::SetTimer(window_, handedTimer, USER_TIMER_MINIMUM, nullptr);
    return OnRaise();
}

void MainWindow::OnHandedTimer()
{
    // A modal dialog of the program disables the window while it is open; the popup says when it is.
    if (!::IsWindowEnabled(window_) || inMenu_) {
        ::SetTimer(window_, handedTimer, busyRetryMs, nullptr);
        return;
    }
    ::KillTimer(window_, handedTimer);
    // Each may warn in a dialog of its own, during which another may be handed over: that one waits.
    std::deque<std::string> files;
    files.swap(handed_);
    for (const std::string& file : files)
        if (hooks_.openFile) hooks_.openFile(file);
}

}  // namespace lumiva
