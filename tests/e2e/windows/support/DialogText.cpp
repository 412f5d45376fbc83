// Prints, in UTF-8, the texts of the dialogs that a program shows under the caption given: each static
// text of each such dialog on a line of its own. The end-to-end cases read Lumiva's message boxes with it,
// as Wine's message boxes offer their text to no clipboard.
#include <windows.h>

#include <string>

#include "persistence/win32/WinFiles.h"

namespace {

struct Search {
    std::wstring caption;
    std::string found;
};

std::wstring textOf(HWND window)
{
    std::wstring text(static_cast<std::size_t>(::GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(::GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

std::wstring classOf(HWND window)
{
    wchar_t name[64] = {};
    ::GetClassNameW(window, name, 64);
    return name;
}

BOOL CALLBACK child(HWND window, LPARAM search)
{
    const std::wstring text = textOf(window);
    if (classOf(window) == L"Static" && !text.empty()) reinterpret_cast<Search*>(search)->found += lumiva::winfiles::narrow(text) + "\n";
    return TRUE;
}

BOOL CALLBACK topLevel(HWND window, LPARAM search)
{
    // A dialog's window class is "#32770".
    if (::IsWindowVisible(window) && classOf(window) == L"#32770" &&
        textOf(window) == reinterpret_cast<Search*>(search)->caption)
        ::EnumChildWindows(window, child, search);
    return TRUE;
}

}  // namespace

int wmain(int argc, wchar_t** argv)
{
    Search search{argc > 1 ? argv[1] : L"Lumiva", {}};
    ::EnumWindows(topLevel, reinterpret_cast<LPARAM>(&search));
    DWORD written = 0;
    ::WriteFile(::GetStdHandle(STD_OUTPUT_HANDLE), search.found.data(), static_cast<DWORD>(search.found.size()),
                &written, nullptr);
    return search.found.empty() ? 1 : 0;
}
