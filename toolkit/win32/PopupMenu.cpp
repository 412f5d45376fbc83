#include "toolkit/win32/PopupMenu.h"

#include <string>

#include "persistence/win32/WinFiles.h"

namespace lumiva {
namespace {

// Menu identifiers start at 1: TrackPopupMenu returns 0 for no choice.
constexpr UINT firstId = 1;

// A "&" would make the next letter an access key; the captions name none, so a literal one is doubled.
std::wstring caption(const std::string& text)
{
    std::wstring shown;
    for (wchar_t c : winfiles::wide(text)) {
        if (c == L'&') shown.push_back(L'&');
        shown.push_back(c);
    }
    return shown;
}

HMENU build(const std::vector<MenuEntry>& entries)
{
    HMENU menu = ::CreatePopupMenu();
    for (const MenuEntry& entry : entries) {
        const std::wstring text = caption(entry.caption);
        const UINT enabled = entry.enabled ? MF_ENABLED : MF_GRAYED;
        if (!entry.children.empty()) {
            ::AppendMenuW(menu, MF_POPUP | MF_STRING | enabled, reinterpret_cast<UINT_PTR>(build(entry.children)),
                          text.c_str());
            continue;
        }
        const UINT checked = entry.checkable && entry.checked ? MF_CHECKED : MF_UNCHECKED;
        ::AppendMenuW(menu, MF_STRING | enabled | checked, firstId + static_cast<UINT>(entry.command), text.c_str());
    }
    return menu;
}

}  // namespace

std::optional<int> showPopupMenu(HWND window, POINT screen, const std::vector<MenuEntry>& entries)
{
    HMENU menu = build(entries);
    // The owner must be in the foreground, or the menu would not close when the user clicks elsewhere.
    ::SetForegroundWindow(window);
    const UINT chosen = static_cast<UINT>(::TrackPopupMenu(
        menu, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_LEFTALIGN | TPM_TOPALIGN, screen.x, screen.y, 0, window, nullptr));
    ::DestroyMenu(menu);  // and its submenus with it
    ::PostMessageW(window, WM_NULL, 0, 0);
    if (chosen < firstId) return std::nullopt;
    return static_cast<int>(chosen - firstId);
}

}  // namespace lumiva
