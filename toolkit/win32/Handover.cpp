#include "toolkit/win32/Handover.h"

#include <windows.h>

#include <vector>

#include "toolkit/win32/MainWindow.h"

namespace lumiva {

bool handOverToRunning(std::chrono::milliseconds patience)
{
    std::vector<HWND> candidates;
    for (HWND found = nullptr; (found = ::FindWindowExW(nullptr, found, MainWindow::windowClass, nullptr));)
        candidates.push_back(found);
    // Windows lets only the program in the foreground give the foreground away.
    ::AllowSetForegroundWindow(ASFW_ANY);
    for (HWND window : candidates) {
        DWORD_PTR answer = 0;
        if (::SendMessageTimeoutW(window, MainWindow::raiseMessage(), 0, 0, SMTO_ABORTIFHUNG | SMTO_BLOCK,
                                  static_cast<UINT>(patience.count()), &answer) &&
            answer == static_cast<DWORD_PTR>(MainWindow::raised))
            return true;
    }
    return false;
}

}  // namespace lumiva
