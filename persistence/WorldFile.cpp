#include "persistence/WorldFile.h"

#include "persistence/FileAccess.h"
#include "persistence/WorldFormat.h"

namespace lumiva {

SaveResult SavetaMaailma(const Scene& scene, const std::string& nimi)
{
    return replaceFile(nimi, encodeWorld(scene)) ? SaveResult::Saved : SaveResult::Failed;
}

LoadResult LataaMaailma(Scene& scene, const std::string& nimi)
{
    const FileContents file = readFileStart(nimi, worldLayout::maxBytes);
    switch (file.status) {
    case FileContents::Status::Missing: return LoadResult::Missing;
    case FileContents::Status::Failed: return LoadResult::ReadFailed;
    case FileContents::Status::Read: break;
    }

    const DecodedWorld decoded = decodeWorld(file.bytes);
    switch (decoded.status) {
    case DecodeStatus::World: applyWorld(decoded.world, scene); return LoadResult::Loaded;
    case DecodeStatus::Empty: scene.Öörth.moveAndSize(scene.Planeetta(0)->box()); return LoadResult::Empty;
    default: return LoadResult::Refused;
    }
}

std::optional<std::string> warningFor(SaveResult result, const std::string& nimi)
{
    if (result == SaveResult::Saved) return std::nullopt;
    return "Kenttää ei voitu tallentaa tiedostoon \"" + nimi + "\".";
}

std::optional<std::string> warningFor(LoadResult result, const std::string& nimi)
{
    switch (result) {
    case LoadResult::Loaded:
    case LoadResult::Empty: return std::nullopt;
    case LoadResult::Missing: return "Tiedostoa \"" + nimi + "\" ei löytynyt.";
    case LoadResult::ReadFailed: return "Tiedostoa \"" + nimi + "\" ei voitu lukea.";
    case LoadResult::Refused: return "Tiedosto \"" + nimi + "\" ei ole ehjä kenttä, joten sitä ei ladattu.";
    }
    return std::nullopt;
}

}  // namespace lumiva
