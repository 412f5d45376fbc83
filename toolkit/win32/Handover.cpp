#include "toolkit/win32/Handover.h"

#include <windows.h>

#include <vector>

#include "persistence/win32/WinFiles.h"
#include "toolkit/win32/MainWindow.h"

namespace lumiva {

bool handOverToRunning(std::chrono::milliseconds patience, const std::optional<std::string>& file)
{
    std::vector<HWND> candidates;
    for (HWND found = nullptr; (found = ::FindWindowExW(nullptr, found, MainWindow::windowClass, nullptr));)
        candidates.push_back(found);
    // The name goes whole, in UTF-16 and without its end: WM_COPYDATA carries bytes, however long.
    const std::wstring name = file ? winfiles::wide(*file) : std::wstring();
    COPYDATASTRUCT data{};
    data.dwData = MainWindow::handedFile;
    data.cbData = static_cast<DWORD>(name.size() * sizeof(wchar_t));
    data.lpData = const_cast<wchar_t*>(name.data());
    // Windows lets only the program in the foreground give the foreground away.
    ::AllowSetForegroundWindow(ASFW_ANY);
    for (HWND window : candidates) {
        DWORD_PTR answer = 0;
        const bool answered =
            file ? ::SendMessageTimeoutW(window, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data),
                                         SMTO_ABORTIFHUNG | SMTO_BLOCK, static_cast<UINT>(patience.count()), &answer)
                 : ::SendMessageTimeoutW(window, MainWindow::raiseMessage(), 0, 0, SMTO_ABORTIFHUNG | SMTO_BLOCK,
                                         static_cast<UINT>(patience.count()), &answer);
        if (answered && answer == static_cast<DWORD_PTR>(MainWindow::raised)) return true;
    }
    return false;
}

}  // namespace lumiva
