#pragma once

#include <windows.h>

#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "scene/Scene.h"
#include "toolkit/WindowEvents.h"
#include "toolkit/win32/SceneDrawing.h"

namespace lumiva {

/// What the main window asks of the rest of the program, besides the window's own events.
struct WindowHooks {
    /// Windows asks whether the session may end (WM_QUERYENDSESSION): the world is saved, and it may.
    std::function<void()> sessionEnding;
    /// The session ends now (WM_ENDSESSION): the world is saved once more if it changed, and the program ends.
    std::function<void()> sessionEnded;
    /// The toolkit's call at a deadline is due, or nearly.
    std::function<void()> timer;
    /// The window has painted itself on screen for the first time.
    std::function<void()> firstPaint;
    /// A world file that another start handed over, by its whole path, to be opened now: no dialog of the
    /// program and not its popup is open.
    std::function<void(const std::string& file)> openFile;
};

/// The main window on Win32: one window procedure that hands each message to a small handler, which
/// translates it into the program's events in logical pixels. Its client area draws the scene (SceneDrawing).
/// A window made by a start from the Start menu answers a second such start by coming to the front, and
/// opens the world file that start hands over once its dialogs and popup are closed.
class MainWindow {
public:
    /// The timer that the toolkit's call at a deadline runs on.
    static constexpr UINT_PTR callTimer = 1;
    /// The timer on which a world file handed over waits for the dialogs and the popup to close.
    static constexpr UINT_PTR handedTimer = 2;
    /// The window class, by which a second start finds the first.
    static constexpr const wchar_t* windowClass = L"Lumiva";

    explicit MainWindow(bool fromDesktop);
    ~MainWindow();
    MainWindow(const MainWindow&) = delete;
    MainWindow& operator=(const MainWindow&) = delete;

    /// Shows `scene` and sends the window's events to `events`; both outlive the window.
    void attach(Scene& scene, WindowEvents& events, WindowHooks hooks);

    HWND handle() const { return window_; }
    /// The window's DPI over 96.
    double scale() const { return scale_; }
    /// The client area in logical pixels.
    float clientWidth() const;
    float clientHeight() const;
    void setCursor(HCURSOR cursor);
    void setHint(const std::wstring& text);
    /// Paints what changed in the scene since the last paint; every message to the window ends with it.
    void paintDamage();
    /// Called after every paint, for the benchmarks that time the frames from outside.
    void watchPaints(std::function<void()> watcher) { paintWatcher_ = std::move(watcher); }
    /// The pointer in logical pixels of the client area, kept inside it.
    POINT pointerInside() const;

    /// The message with which a second start asks the first to come forward, and the first's answer.
    static UINT raiseMessage();
    static constexpr LRESULT raised = 0x4C75;
    /// The WM_COPYDATA with which a second start hands over a world file: its whole path in UTF-16.
    static constexpr ULONG_PTR handedFile = 0x4C756D46;

private:
    static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);

    void OnPaint();
    void OnSize(WPARAM kind);
    void OnDpiChanged(WPARAM dpi, const RECT& suggested);
    void OnButtonDown(int button, LPARAM at);
    void OnButtonUp(int button, LPARAM at);
    void OnDoubleClick(int button, LPARAM at);
    void OnMouseMove(WPARAM held, LPARAM at);
    bool OnKeyDown(WPARAM key, LPARAM flags);
    void OnMenuKey();
    bool OnSetCursor(LPARAM hit);
    void OnClose();
    LRESULT OnRaise();
    LRESULT OnCopyData(const COPYDATASTRUCT& data);
    void OnHandedTimer();

    float logical(int devicePixels) const { return static_cast<float>(devicePixels / scale_); }

    HWND window_ = nullptr;
    bool fromDesktop_;
    double scale_ = 1;
    Scene* scene_ = nullptr;
    WindowEvents* events_ = nullptr;
    WindowHooks hooks_;
    std::function<void()> paintWatcher_;
    std::unique_ptr<SceneDrawing> drawing_;
    HCURSOR cursor_;
    bool painted_ = false;
    // The last press was the left one, here: only then is a second quick press a double-click.
    bool leftPressedLast_ = false;
    int held_ = 0;  // buttons held down, for the capture of the pointer
    // The popup is open: its command works on the planets it was opened for.
    bool inMenu_ = false;
    // World files handed over by other starts, in the order they came, not yet opened.
    std::deque<std::string> handed_;
};

}  // namespace lumiva
