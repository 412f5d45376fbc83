#include "persistence/Reason.h"

#include <windows.h>

#include <string>

#include "persistence/win32/WinFiles.h"

namespace lumiva {
namespace {

// The system's own words for an error, without the line break it ends them with.
std::string systemText(int error)
{
    wchar_t* text = nullptr;
    const DWORD n = ::FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
        static_cast<DWORD>(error), 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::wstring words = n ? std::wstring(text, n) : std::wstring();
    ::LocalFree(text);
    while (!words.empty() && (words.back() == L'\n' || words.back() == L'\r' || words.back() == L'.'))
        words.pop_back();
    return winfiles::narrow(words);
}

}  // namespace

// On Windows the system's reasons are the codes of GetLastError().
std::string reasonText(const Reason& reason)
{
    switch (reason.kind) {
    case Reason::Kind::NotRegularFile: return "se ei ole tavallinen tiedosto";
    case Reason::Kind::NotAWorld: return "se ei ole ehjä kenttä";
    case Reason::Kind::System: break;
    }
    switch (reason.error) {
    case ERROR_ACCESS_DENIED: return "ei käyttöoikeutta";
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION: return "toinen ohjelma pitää tiedostoa auki";
    case ERROR_WRITE_PROTECT: return "levy on kirjoitussuojattu";
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: return "levy on täynnä";
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND: return "tiedostoa tai kansiota ei ole";
    case winfiles::errorIsFolder: return "se on kansio";
    case ERROR_CANT_RESOLVE_FILENAME: return "liian monta symbolista linkkiä";
    case ERROR_READ_FAULT:
    case ERROR_WRITE_FAULT:
    case ERROR_CRC:
    case ERROR_GEN_FAILURE: return "laitteen luku- tai kirjoitusvirhe";
    case ERROR_FILENAME_EXCED_RANGE:
    case ERROR_BUFFER_OVERFLOW: return "nimi tai polku on liian pitkä";
    case ERROR_DIRECTORY: return "polun osa ei ole kansio";
    case ERROR_INVALID_NAME: return "nimessä on merkkejä, joita Windows ei salli";
    // The number and the system's own words, for the rare one that has no Finnish text here.
    default: return "järjestelmän virhe " + std::to_string(reason.error) + " (" + systemText(reason.error) + ")";
    }
}

}  // namespace lumiva
