#include "persistence/DocumentsFolder.h"

#include <shlobj.h>

#include "persistence/DataFolder.h"
#include "persistence/win32/WinFiles.h"

namespace lumiva {

// Windows keeps the documents folder among its known folders, wherever the user has moved it.
std::string documentsOrHome()
{
    PWSTR found = nullptr;
    std::optional<std::string> documents;
    if (::SHGetKnownFolderPath(FOLDERID_Documents, KF_FLAG_DEFAULT, nullptr, &found) == S_OK)
        documents = winfiles::narrow(found);
    ::CoTaskMemFree(found);
    if (documents) {
        const DWORD attributes = ::GetFileAttributesW(winfiles::systemName(*documents).c_str());
        if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) return *documents;
    }
    return userHome().value_or(".");
}

}  // namespace lumiva
