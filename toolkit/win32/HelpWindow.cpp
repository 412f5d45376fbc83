/*
 * Shows the help text in a window of its own, owned by the game's window, with a read-only edit
 * control filling it. show turns the markdown into plain text and builds the frame, the edit and
 * its font, or brings forward the window already there. takeKey looks at key presses meant for the
 * help: some close it, some go on to the owner, and the rest are left to the edit. The window
 * procedure finds its object through the pointer stored at creation, so the object must outlive
 * the window.
 */
#include "toolkit/win32/HelpWindow.h"

#include <cmath>

#include "persistence/win32/WinFiles.h"
#include "toolkit/win32/KeyTranslation.h"

namespace lumiva {
namespace {

constexpr const wchar_t* helpClass = L"LumivaOhje";

}  // namespace

std::wstring plainHelpText(const std::string& markdown)
{
    std::wstring plain;
    const std::wstring text = winfiles::wide(markdown);
    std::size_t from = 0;
    // The test admits from == size, so a text ending in a newline yields one more empty line, and
    // an empty text yields a single line break.
    while (from <= text.size()) {
        std::size_t end = text.find(L'\n', from);
        if (end == std::wstring::npos) end = text.size();
        std::wstring line = text.substr(from, end - from);
        from = end + 1;
        std::size_t hashes = 0;
        while (hashes < line.size() && line[hashes] == L'#') ++hashes;
        // A heading needs a space after its hashes: "## Ohje" becomes "Ohje", while "#1" and a
        // bare "##" stay as they are.
        if (hashes && hashes < line.size() && line[hashes] == L' ') line.erase(0, hashes + 1);
        std::wstring kept;
        // Every asterisk and backquote goes, paired or not, so the help cannot show either
        // character.
        for (wchar_t c : line)
            if (c != L'*' && c != L'`') kept.push_back(c);
        plain += kept;
        // A multiline edit control breaks its lines at CR LF, not at a lone LF.
        plain += L"\r\n";
    }
    return plain;
}

bool HelpWindow::inFront() const
{
    // A minimised window still counts as visible to Windows, hence the separate test.
    if (!open() || !::IsWindowVisible(window_) || ::IsIconic(window_)) return false;
    const HWND front = ::GetForegroundWindow();
    return front == window_ || front == owner_;
}

void HelpWindow::show(const std::string& markdown, double scale)
{
    // An open help keeps its text and size: `markdown` and `scale` have no effect then.
    if (open()) {
        if (::IsIconic(window_)) ::ShowWindow(window_, SW_RESTORE);
        ::SetForegroundWindow(window_);
        ::SetFocus(text_);
        return;
    }
    // Registered again at every opening: a second registration fails harmlessly.
    WNDCLASSEXW c{};
    c.cbSize = sizeof c;
    c.lpfnWndProc = procedure;
    c.hInstance = ::GetModuleHandleW(nullptr);
    c.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    c.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    c.lpszClassName = helpClass;
    ::RegisterClassExW(&c);
    RECT main{};
    ::GetWindowRect(owner_, &main);
    const int width = int(std::lround(560 * scale)), height = int(std::lround(600 * scale));
    // Passing owner_ keeps the help above the game and destroys it along with the game's window;
    // `this` reaches the procedure in WM_NCCREATE.
    window_ = ::CreateWindowExW(0, helpClass, L"Lumivan ohje", WS_OVERLAPPEDWINDOW, main.left + 40, main.top + 40, width,
                                height, owner_, nullptr, ::GetModuleHandleW(nullptr), this);
    RECT client{};
    ::GetClientRect(window_, &client);
    text_ = ::CreateWindowExW(0, L"EDIT", plainHelpText(markdown).c_str(),
                              WS_CHILD | WS_VISIBLE | WS_VSCROLL | ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL, 0, 0,
                              client.right, client.bottom, window_, nullptr, ::GetModuleHandleW(nullptr), nullptr);
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    ::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    // A negative height asks for the height of the characters without the internal leading: -21 at
    // scale 1.5. The typeface stays that of the system's message boxes.
    metrics.lfMessageFont.lfHeight = -LONG(std::lround(14 * scale));
    font_ = ::CreateFontIndirectW(&metrics.lfMessageFont);
    ::SendMessageW(text_, WM_SETFONT, reinterpret_cast<WPARAM>(font_), TRUE);
    ::ShowWindow(window_, SW_SHOW);
    ::SetFocus(text_);
}

void HelpWindow::close()
{
    if (open()) ::DestroyWindow(window_);
    window_ = nullptr;
    text_ = nullptr;
    // Deleted after the window, since the edit control uses the font until it is destroyed.
    if (font_) ::DeleteObject(font_);
    font_ = nullptr;
}

// Returns true when the key has been dealt with here, and false when it should take its normal way
// to the window it was meant for.
bool HelpWindow::takeKey(const MSG& message)
{
    // Alt's keys keep their system meanings here too, Alt+F4 among them.
    if (!open() || message.message != WM_KEYDOWN) return false;
    if (message.hwnd != window_ && message.hwnd != text_) return false;
    const KeyPress press = keyPress(message.wParam, message.lParam);
    // F1 here finds the help in front, where it has the focus; a held F1 goes on to the game, which lets
    // a repeat switch nothing.
    const bool f1 = press.key == KeyPress::Key::F1 && !press.repeat;
    // Escape with Ctrl or Shift does not close the help; unlike F1, a repeating Escape does.
    const bool escape = press.key == KeyPress::Key::Escape && !press.control && !press.shift;
    if (f1 || escape) {
        close();
        ::SetForegroundWindow(owner_);
        return true;
    }
    if (press.key == KeyPress::Key::Other) return false;
    // Sent, not posted: the game reads the modifiers as they are now.
    ::SendMessageW(owner_, message.message, message.wParam, message.lParam);
    return true;
}

// WM_NCCREATE goes on to DefWindowProcW after storing the pointer, since its result lets the
// creation continue. Messages sent before that, such as WM_GETMINMAXINFO, find `self` null.
LRESULT CALLBACK HelpWindow::procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
        ::SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    auto* self = reinterpret_cast<HelpWindow*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
    switch (message) {
    case WM_SIZE:
        if (self && self->text_) ::MoveWindow(self->text_, 0, 0, LOWORD(lParam), HIWORD(lParam), TRUE);
        return 0;
    // Activating the window puts the focus on the frame, which hands it on so that the keys
    // takeKey leaves alone reach the edit.
    case WM_SETFOCUS:
        if (self && self->text_) ::SetFocus(self->text_);
        return 0;
    // Also comes without close(), from the close box or when the owner is destroyed, so window_ is
    // cleared here as well.
    case WM_DESTROY:
        if (self) self->window_ = nullptr;
        return 0;
    default: return ::DefWindowProcW(window, message, wParam, lParam);
    }
}

}  // namespace lumiva
