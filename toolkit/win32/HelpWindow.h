#pragma once

#include <windows.h>

#include <string>

namespace lumiva {

/// The help window: a window of its own beside the main window, owned by it, that shows the help text and
/// is not modal, so a flight goes on behind it. It keeps only the keys that scroll its text, and F1 and Esc,
/// which close it as its close box does; every other key of the game goes to the main window, as if that
/// one had it.
class HelpWindow {
public:
    explicit HelpWindow(HWND owner) : owner_(owner) {}
    ~HelpWindow() { close(); }
    HelpWindow(const HelpWindow&) = delete;
    HelpWindow& operator=(const HelpWindow&) = delete;

    bool open() const { return window_ && ::IsWindow(window_); }
    /// Open, not minimised, and it or the main window is the one in the foreground: the owner keeps it over
    /// itself, so the user sees it.
    bool inFront() const;
    /// Opens the window on `markdown`, shown as plain text; when it is open already, it comes to the front
    /// with the focus, out of the task bar too.
    void show(const std::string& markdown, double scale);
    void close();
    /// Takes the keys that the help window does not keep before they reach its text, closing it or handing
    /// them to the main window: true when one was taken.
    bool takeKey(const MSG& message);

private:
    static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    HWND owner_;
    HWND window_ = nullptr;
    HWND text_ = nullptr;
    HFONT font_ = nullptr;
};

/// Markdown as plain text: headings, emphasis and code marks taken away, list items kept as lines, and
/// Windows' line ends.
std::wstring plainHelpText(const std::string& markdown);

}  // namespace lumiva
