#include "toolkit/win32/Win32Toolkit.h"

#include <cmath>
#include <cstdio>
#include <utility>

#include "persistence/win32/WinFiles.h"
#include "toolkit/win32/Dialogs.h"
#include "toolkit/win32/PopupMenu.h"

namespace lumiva {

Win32Toolkit::Win32Toolkit(MainWindow& window) : window_(window), help_(window.handle()) {}

void Win32Toolkit::dispatch(MSG& message)
{
    if (help_.takeKey(message)) return;
    ::TranslateMessage(&message);
    ::DispatchMessageW(&message);
}

void Win32Toolkit::pump()
{
    // Under Wine every look at the queue is a round trip to the server: none just after a wait that its
    // deadline ended, before a message came. One that comes meanwhile ends the next wait at once.
    if (!(clock() < quietUntil_)) {
        quietUntil_ = 0;
        MSG message{};
        while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) dispatch(message);
    }
    runDueCall();
    window_.paintDamage();
}

void Win32Toolkit::pumpUntil(double deadline)
{
    // What changed is on screen before the wait, and asks for no WM_PAINT that would end it at once.
    window_.paintDamage();
    // The wait returns at once while a message is queued, looked at or not: no look first.
    const FrameWait::Woken woken = wait_.waitForMessageOrDeadline(std::min(deadline, callDeadline_));
    quietUntil_ = woken == FrameWait::Woken::Deadline ? clock() + quietAfterWait : 0;
    pump();
}

void Win32Toolkit::callAt(double deadline, std::function<void()> action)
{
    call_ = std::move(action);
    quietUntil_ = 0;  // its timer may come at once
    if (!call_) {
        callDeadline_ = std::numeric_limits<double>::infinity();
        ::KillTimer(window_.handle(), MainWindow::callTimer);
        return;
    }
    callDeadline_ = deadline;
    const double left = std::max(0.0, deadline - clock());
    ::SetTimer(window_.handle(), MainWindow::callTimer, static_cast<UINT>(std::ceil(left * 1000)), nullptr);
}

void Win32Toolkit::runDueCall()
{
    if (!call_) return;
    const double left = callDeadline_ - clock();
    if (left > 0) {
        // A window timer may come a little early: it waits for the rest.
        ::SetTimer(window_.handle(), MainWindow::callTimer, static_cast<UINT>(std::ceil(left * 1000)), nullptr);
        return;
    }
    ::KillTimer(window_.handle(), MainWindow::callTimer);
    callDeadline_ = std::numeric_limits<double>::infinity();
    quietUntil_ = 0;  // the call may queue messages of its own
    std::exchange(call_, {})();
}

double Win32Toolkit::clock()
{
    return wait_.clock();
}

double Win32Toolkit::timeOfDay()
{
    // FILETIME counts 100-nanosecond steps from 1601; the epoch is 11644473600 seconds later.
    FILETIME now{};
    ::GetSystemTimePreciseAsFileTime(&now);
    const std::uint64_t steps = std::uint64_t{now.dwHighDateTime} << 32 | now.dwLowDateTime;
    return static_cast<double>(steps) / 1e7 - 11644473600.0;
}

void Win32Toolkit::seedRandom(std::uint64_t seed)
{
    random_.seed(seed);
}

float Win32Toolkit::nextRandom()
{
    // 24 random bits fill a float's mantissa exactly, so the result is uniform and never reaches 1.
    return static_cast<float>(random_() >> 40) * 0x1p-24f;
}

float Win32Toolkit::clientWidth()
{
    return window_.clientWidth();
}

float Win32Toolkit::clientHeight()
{
    return window_.clientHeight();
}

void Win32Toolkit::maximise()
{
    ::ShowWindow(window_.handle(), SW_SHOWMAXIMIZED);
    ::UpdateWindow(window_.handle());
}

void Win32Toolkit::setPointerShape(PointerShape shape)
{
    const wchar_t* cursor = IDC_ARROW;
    switch (shape) {
    case PointerShape::Arrow: cursor = IDC_ARROW; break;
    case PointerShape::SizeAll: cursor = IDC_SIZEALL; break;
    case PointerShape::SizeBDiag: cursor = IDC_SIZENESW; break;
    case PointerShape::SizeVer: cursor = IDC_SIZENS; break;
    case PointerShape::SizeFDiag: cursor = IDC_SIZENWSE; break;
    case PointerShape::SizeHor: cursor = IDC_SIZEWE; break;
    }
    window_.setCursor(::LoadCursorW(nullptr, cursor));
}

std::optional<int> Win32Toolkit::popup(const std::vector<MenuEntry>& entries)
{
    POINT at{};
    ::GetCursorPos(&at);
    return showPopupMenu(window_.handle(), at, entries);
}

std::string Win32Toolkit::inputBox(const std::string& prompt, const std::string& defaultText)
{
    return win32dialogs::inputBox(window_.handle(), prompt, defaultText).value_or(std::string());
}

void Win32Toolkit::warning(const std::string& text)
{
    if (!onScreen_ || !held_.empty()) {
        held_.push_back(text);
        return;
    }
    win32dialogs::warning(window_.handle(), text);
}

void Win32Toolkit::releaseHeldWarnings()
{
    onScreen_ = true;
    // One at a time, in the order asked; one asked for meanwhile waits behind those held.
    while (!held_.empty()) {
        win32dialogs::warning(window_.handle(), held_.front());
        held_.pop_front();
    }
}

bool Win32Toolkit::askYesNo(const std::string& text, Answer byDefault)
{
    return win32dialogs::askYesNo(window_.handle(), text, byDefault);
}

std::optional<Colour> Win32Toolkit::chooseColour(Colour initial)
{
    return win32dialogs::chooseColour(window_.handle(), initial);
}

std::optional<std::string> Win32Toolkit::saveFileName(const FileDialogOptions& options)
{
    return win32dialogs::fileName(window_.handle(), options, true);
}

std::optional<std::string> Win32Toolkit::openFileName(const FileDialogOptions& options)
{
    FileDialogOptions shown = options;
    if (!options.places.empty() && !std::exchange(examplesOffered_, true))
        shown.startFolder = options.places.front().folder;
    return win32dialogs::fileName(window_.handle(), shown, false);
}

void Win32Toolkit::showHint(const std::string& text)
{
    window_.setHint(winfiles::wide(text));
}

bool Win32Toolkit::helpOpen()
{
    return help_.open();
}

bool Win32Toolkit::helpInFront()
{
    return help_.inFront();
}

void Win32Toolkit::openHelp(const std::string& markdown)
{
    help_.show(markdown, window_.scale());
}

void Win32Toolkit::closeHelp()
{
    help_.close();
}

std::string Win32Toolkit::programFolder()
{
    std::wstring name(32768, L'\0');
    name.resize(::GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size())));
    const std::size_t slash = name.find_last_of(L"\\/");
    return winfiles::narrow(slash == std::wstring::npos ? L"." : name.substr(0, slash));
}

void Win32Toolkit::endProgram(int status)
{
    // Nothing underneath may resume: not a frame loop, not a popup, not a dialog's own loop.
    std::fflush(nullptr);
    ::TerminateProcess(::GetCurrentProcess(), static_cast<UINT>(status));
    ::ExitProcess(static_cast<UINT>(status));
}

void Win32Toolkit::endAtNextSignal()
{
    // Windows sends a window program no signals: its ways out are window messages, which end it through
    // the close path whatever holds the window's thread.
}

void Win32Toolkit::endProgramBySignal(int signal)
{
    // Windows sends no POSIX signals to a window program; the status says which one it stood for, as a
    // shell would show it.
    std::fflush(nullptr);
    ::TerminateProcess(::GetCurrentProcess(), static_cast<UINT>(128 + signal));
    ::ExitProcess(static_cast<UINT>(128 + signal));
}

}  // namespace lumiva
