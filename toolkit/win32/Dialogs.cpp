#include "toolkit/win32/Dialogs.h"

#include <commdlg.h>

#include <array>
#include <cstdint>
#include <vector>

#include "persistence/win32/WinFiles.h"

namespace lumiva::win32dialogs {
namespace {

using winfiles::narrow;
using winfiles::wide;

constexpr const wchar_t* caption = L"Lumiva";

// The longest name the dialogs hand back, as the long form of a path allows.
constexpr std::size_t longestName = 32768;

}  // namespace

std::optional<Colour> chooseColour(HWND owner, Colour initial)
{
    // New and black for every dialog, so that colours made in one are not offered in the next.
    std::array<COLORREF, 16> custom{};
    CHOOSECOLORW record{};
    record.lStructSize = sizeof record;
    record.hwndOwner = owner;
    record.rgbResult = static_cast<COLORREF>(initial & 0x00FFFFFF);
    record.lpCustColors = custom.data();
    record.Flags = CC_RGBINIT | CC_FULLOPEN | CC_ANYCOLOR;
    if (!::ChooseColorW(&record)) return std::nullopt;
    return static_cast<Colour>(record.rgbResult & 0x00FFFFFF);
}

std::optional<std::string> fileName(HWND owner, const FileDialogOptions& options, bool save)
{
    // Windows' "*.*" matches every name, with a dot or without; the filter list ends in an empty entry.
    const std::wstring pattern = options.pattern == "*" ? L"*.*" : wide(options.pattern);
    std::wstring filter = wide(options.filterName);
    filter.push_back(L'\0');
    filter += pattern;
    filter.push_back(L'\0');
    // The buffer opens the dialog in the folder, with the pattern as the name, and takes the chosen name.
    std::wstring start = wide(options.startFolder);
    for (wchar_t& c : start)
        if (c == L'/') c = L'\\';
    if (!start.empty() && start.back() != L'\\') start.push_back(L'\\');
    start += pattern;
    std::vector<wchar_t> buffer(std::max(longestName, start.size() + 261), L'\0');
    std::copy(start.begin(), start.end(), buffer.begin());
    const std::wstring title = wide(options.title);

    OPENFILENAMEW record{};
    record.lStructSize = OPENFILENAME_SIZE_VERSION_400W;
    record.hwndOwner = owner;
    record.lpstrFilter = filter.c_str();
    record.nFilterIndex = 0;
    record.lpstrFile = buffer.data();
    record.nMaxFile = static_cast<DWORD>(buffer.size() - 1);
    record.lpstrTitle = title.c_str();
    // The current directory stays: it is where the world is kept when the program ends.
    record.Flags = save ? OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR
                        : OFN_HIDEREADONLY | OFN_FILEMUSTEXIST | OFN_NOCHANGEDIR;
    const BOOL chosen = save ? ::GetSaveFileNameW(&record) : ::GetOpenFileNameW(&record);
    if (!chosen) return std::nullopt;
    return narrow(std::wstring(buffer.data()));
}

void warning(HWND owner, const std::string& text)
{
    ::MessageBoxW(owner, wide(text).c_str(), caption, MB_OK | MB_ICONWARNING);
}

bool askYesNo(HWND owner, const std::string& text, Answer byDefault)
{
    const UINT defaultButton = byDefault == Answer::Yes ? MB_DEFBUTTON1 : MB_DEFBUTTON2;
    return ::MessageBoxW(owner, wide(text).c_str(), caption, MB_YESNO | MB_ICONQUESTION | defaultButton) == IDYES;
}

namespace {

// The input dialog is laid out in dialog units as a template in memory: no resource file holds it.
constexpr WORD promptId = 100, fieldId = 101;

class Template {
public:
    void word(WORD w) { data_.push_back(w); }
    void dword(DWORD d)
    {
        word(LOWORD(d));
        word(HIWORD(d));
    }
    void text(const std::wstring& s)
    {
        for (wchar_t c : s) word(static_cast<WORD>(c));
        word(0);
    }
    void align()
    {
        if (data_.size() % 2) word(0);
    }
    void item(DWORD style, short x, short y, short cx, short cy, WORD id, WORD kind, const std::wstring& title)
    {
        align();
        dword(style | WS_CHILD | WS_VISIBLE);
        dword(0);
        for (short v : {x, y, cx, cy}) word(static_cast<WORD>(v));
        word(id);
        word(0xFFFF);
        word(kind);
        text(title);
        word(0);
    }
    const DLGTEMPLATE* get() const { return reinterpret_cast<const DLGTEMPLATE*>(data_.data()); }
    std::size_t size() const { return data_.size(); }

private:
    std::vector<WORD> data_;  // DWORD-aligned by the allocator for WORD vectors of this size
};

struct InputState {
    std::wstring prompt;
    std::wstring text;
};

INT_PTR CALLBACK inputProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* state = reinterpret_cast<InputState*>(::GetWindowLongPtrW(dialog, DWLP_USER));
    switch (message) {
    case WM_INITDIALOG:
        ::SetWindowLongPtrW(dialog, DWLP_USER, lParam);
        state = reinterpret_cast<InputState*>(lParam);
        ::SetDlgItemTextW(dialog, promptId, state->prompt.c_str());
        ::SetDlgItemTextW(dialog, fieldId, state->text.c_str());
        ::SendDlgItemMessageW(dialog, fieldId, EM_SETSEL, 0, -1);
        ::SetFocus(::GetDlgItem(dialog, fieldId));
        return FALSE;  // the focus is set
    case WM_COMMAND:
        if (LOWORD(wParam) == IDOK) {
            const int n = ::GetWindowTextLengthW(::GetDlgItem(dialog, fieldId));
            std::wstring text(static_cast<std::size_t>(n) + 1, L'\0');
            ::GetDlgItemTextW(dialog, fieldId, text.data(), n + 1);
            text.resize(static_cast<std::size_t>(n));
            state->text = text;
            ::EndDialog(dialog, IDOK);
            return TRUE;
        }
        if (LOWORD(wParam) == IDCANCEL) {
            ::EndDialog(dialog, IDCANCEL);
            return TRUE;
        }
        break;
    default: break;
    }
    return FALSE;
}

}  // namespace

std::optional<std::string> inputBox(HWND owner, const std::string& prompt, const std::string& defaultText)
{
    constexpr WORD button = 0x0080, edit = 0x0081, label = 0x0082;
    Template t;
    t.dword(DS_MODALFRAME | DS_CENTER | DS_SETFONT | DS_SHELLFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU);
    t.dword(0);
    t.word(4);  // items
    for (short v : {0, 0, 240, 96}) t.word(static_cast<WORD>(v));
    t.word(0);  // no menu
    t.word(0);  // the dialog class
    t.text(caption);
    t.word(9);
    t.text(L"MS Shell Dlg");
    t.item(SS_LEFT, 8, 8, 224, 40, promptId, label, L"");
    t.item(ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 8, 52, 224, 14, fieldId, edit, L"");
    t.item(BS_DEFPUSHBUTTON | WS_TABSTOP, 120, 74, 54, 15, IDOK, button, L"OK");
    t.item(BS_PUSHBUTTON | WS_TABSTOP, 178, 74, 54, 15, IDCANCEL, button, L"Peruuta");
    InputState state{wide(prompt), wide(defaultText)};
    const INT_PTR result = ::DialogBoxIndirectParamW(::GetModuleHandleW(nullptr), t.get(), owner, inputProcedure,
                                                     reinterpret_cast<LPARAM>(&state));
    if (result != IDOK) return std::nullopt;
    return narrow(state.text);
}

}  // namespace lumiva::win32dialogs
