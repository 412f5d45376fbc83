/*
 * Builds each Reason from a Windows error code, and gives the system's text for one without its
 * closing full stop and line break.
 */
#include "support/SystemErrors.h"

#include <windows.h>

#include <string>

#include "persistence/win32/WinFiles.h"

namespace lumiva::test {

Reason diskFull()
{
    return Reason::system(ERROR_DISK_FULL);
}
Reason accessDenied()
{
    return Reason::system(ERROR_ACCESS_DENIED);
}
Reason nameTooLong()
{
    return Reason::system(ERROR_FILENAME_EXCED_RANGE);
}
Reason deviceFault()
{
    return Reason::system(ERROR_WRITE_FAULT);
}
Reason isAFolder()
{
    return Reason::system(winfiles::errorIsFolder);
}
Reason notAFolder()
{
    return Reason::system(ERROR_DIRECTORY);
}
Reason withoutFinnishWords()
{
    return Reason::system(ERROR_TOO_MANY_OPEN_FILES);
}

std::string systemTextOf(const Reason& reason)
{
    // FormatMessageW allocates the buffer and stores its address here, hence the cast pointer to a
    // pointer; LocalFree must release it.
    wchar_t* text = nullptr;
    const DWORD n = ::FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
        static_cast<DWORD>(reason.error), 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    // On failure n is zero and the words stay empty, without reading text.
    std::wstring words = n ? std::wstring(text, n) : std::wstring();
    ::LocalFree(text);
    // "Access is denied.\r\n" becomes "Access is denied".
    while (!words.empty() && (words.back() == L'\n' || words.back() == L'\r' || words.back() == L'.'))
        words.pop_back();
    return winfiles::narrow(words);
}

}  // namespace lumiva::test
