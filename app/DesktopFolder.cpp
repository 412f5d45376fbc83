#include "app/DesktopFolder.h"

#include <filesystem>

#include "persistence/DataFolder.h"
#include "persistence/Reason.h"

namespace lumiva {
namespace {

std::string reasonFor(const Reason& reason)
{
    // Making a folder fails this way when a file of that name is in the way: say so in plain words.
    if (isFileInTheWay(reason)) return "samanniminen tiedosto on tiellä";
    return reasonText(reason);
}

}  // namespace

std::optional<std::string> enterFolder(const std::string& folder)
{
    const PlacedFile made = makePrivateFolders(folder);
    if (made.failure) return "kansiota \"" + made.name + "\" ei voi tehdä: " + reasonFor(*made.failure);
    // UTF-8 on every system: a plain string would be read in Windows' ANSI code page.
    std::error_code error;
    std::filesystem::current_path(std::u8string(folder.begin(), folder.end()), error);
    if (error) return "kansioon \"" + folder + "\" ei pääse: " + reasonFor(Reason::system(error.value()));
    return std::nullopt;
}

std::string keptElsewhereWarning(const std::string& trouble)
{
    std::error_code error;
    const std::u8string here = std::filesystem::current_path(error).u8string();
    return "Lumivan omaa kansiota ei voi käyttää: " + trouble + ". Kenttä pidetään kansiossa \"" +
           (error ? std::string(".") : std::string(here.begin(), here.end())) + "\".";
}

}  // namespace lumiva
