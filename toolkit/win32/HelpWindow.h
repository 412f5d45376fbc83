#pragma once

#include <windows.h>

#include <string>

namespace lumiva {

/// The help window: a window of its own beside the main window, owned by it, that shows the help text and
/// is not modal, so a flight goes on behind it. F1 and Esc in it close it, as its close box does.
class HelpWindow {
public:
    explicit HelpWindow(HWND owner) : owner_(owner) {}
    ~HelpWindow() { close(); }
    HelpWindow(const HelpWindow&) = delete;
    HelpWindow& operator=(const HelpWindow&) = delete;

    bool open() const { return window_ && ::IsWindow(window_); }
    /// Opens the window on `markdown`, shown as plain text.
    void show(const std::string& markdown, double scale);
    void close();
    /// Takes the keys meant for the help window before they reach its text: true when one was taken.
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
