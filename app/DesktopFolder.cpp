#include "app/DesktopFolder.h"

#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "persistence/DataFolder.h"
#include "persistence/Reason.h"

namespace lumiva {
namespace {

std::string reasonFor(int error)
{
    // Making a folder fails this way when a file of that name is in the way: say so in plain words.
    if (error == ENOTDIR) return "samanniminen tiedosto on tiellä";
    return reasonText(Reason::system(error));
}

}  // namespace

std::optional<std::string> enterFolder(const std::string& folder)
{
    const PlacedFile made = makePrivateFolders(folder);
    if (made.failure) return "kansiota \"" + made.name + "\" ei voi tehdä: " + reasonFor(made.failure->error);
    if (::chdir(folder.c_str()) != 0) return "kansioon \"" + folder + "\" ei pääse: " + reasonFor(errno);
    return std::nullopt;
}

std::string keptElsewhereWarning(const std::string& trouble)
{
    std::error_code error;
    const std::string here = std::filesystem::current_path(error).string();
    return "Lumivan omaa kansiota ei voi käyttää: " + trouble + ". Kenttä pidetään kansiossa \"" +
           (error ? std::string(".") : here) + "\".";
}

}  // namespace lumiva
