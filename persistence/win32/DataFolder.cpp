#include "persistence/DataFolder.h"

#include <shlobj.h>

#include <algorithm>
#include <cstdlib>

#include "persistence/Recovery.h"
#include "persistence/win32/WinFiles.h"

namespace lumiva {
namespace {

bool absolute(const char* path)
{
    // "C:\..." or "\\server\...": a name from the root of a drive or a share.
    return path && ((path[0] != '\0' && path[1] == ':' && (path[2] == '\\' || path[2] == '/')) ||
                    (path[0] == '\\' && path[1] == '\\'));
}

std::optional<std::string> knownFolder(REFKNOWNFOLDERID id)
{
    PWSTR found = nullptr;
    std::optional<std::string> result;
    if (::SHGetKnownFolderPath(id, KF_FLAG_DEFAULT, nullptr, &found) == S_OK) result = winfiles::narrow(found);
    ::CoTaskMemFree(found);
    return result;
}

std::optional<std::string> environment(const wchar_t* name)
{
    const wchar_t* value = ::_wgetenv(name);
    if (!value) return std::nullopt;
    return winfiles::narrow(value);
}

}  // namespace

// On Windows the roaming application data (%APPDATA%) takes the place of XDG_DATA_HOME, and the user's
// profile that of the home folder.
std::optional<std::string> lumivaDataFolder(const char* appData, const char* home)
{
    if (absolute(appData)) return std::string(appData) + "\\Lumiva";
    if (absolute(home)) return std::string(home) + "\\AppData\\Roaming\\Lumiva";
    return std::nullopt;
}

std::optional<std::string> userHome()
{
    const std::optional<std::string> profile = environment(L"USERPROFILE");
    if (profile && absolute(profile->c_str())) return profile;
    return knownFolder(FOLDERID_Profile);
}

// %APPDATA% as this process was given it, as the XDG variable is on Linux: Windows sets it to the known
// folder at logon, and whoever starts Lumiva with another one (a portable launcher, a test) means that one.
std::optional<std::string> lumivaDataFolder()
{
    std::optional<std::string> appData = environment(L"APPDATA");
    if (!appData || !absolute(appData->c_str())) appData = knownFolder(FOLDERID_RoamingAppData);
    const std::optional<std::string> home = userHome();
    return lumivaDataFolder(appData ? appData->c_str() : nullptr, home ? home->c_str() : nullptr);
}

// A folder under the user's profile inherits the profile's permissions, which are the user's own. Windows
// keeps a new folder's entry in its parent on disk itself: there is nothing to flush.
PlacedFile makePrivateFolders(const std::string& folder, const SyncCall&)
{
    std::string made;
    std::size_t from = 0;
    while (from <= folder.size()) {
        std::size_t end = folder.find_first_of("\\/", from);
        if (end == std::string::npos) end = folder.size();
        made = folder.substr(0, end);
        from = end + 1;
        // The drive, the share and the root exist if anything does.
        if (made.empty() || made.back() == ':' || made.find_first_not_of("\\/") == std::string::npos ||
            (folder.starts_with("\\\\") && std::count(made.begin(), made.end(), '\\') < 4))
            continue;
        const std::wstring name = winfiles::systemName(made);
        if (::CreateDirectoryW(name.c_str(), nullptr)) continue;
        DWORD error = ::GetLastError();
        const DWORD existing = ::GetFileAttributesW(name.c_str());
        if (error == ERROR_ALREADY_EXISTS && existing != INVALID_FILE_ATTRIBUTES &&
            (existing & FILE_ATTRIBUTE_DIRECTORY))
            continue;
        if (error == ERROR_ALREADY_EXISTS) error = ERROR_DIRECTORY;
        return {made, Reason::system(static_cast<int>(error))};
    }
    return {folder, std::nullopt};
}

bool isFileInTheWay(const Reason& reason)
{
    return reason == Reason::system(ERROR_DIRECTORY);
}

std::string recoveryFolder()
{
    // With no profile known at all the path keeps its usual shape from the root, where writing fails and
    // the message says so.
    return lumivaDataFolder().value_or("\\AppData\\Roaming\\Lumiva") + "\\recovered";
}

}  // namespace lumiva
