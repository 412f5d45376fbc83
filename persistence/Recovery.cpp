#include "persistence/Recovery.h"

#include <filesystem>
#include <utility>

#include "persistence/DataFolder.h"
#include "persistence/FileAccess.h"
#include "persistence/LocalTime.h"

namespace lumiva {
namespace {

namespace fs = std::filesystem;

std::string timeStamp(std::time_t when)
{
    const std::tm local = localTime(when);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d-%H%M%S", &local);
    return text;
}

// The names are UTF-8 on every system; std::filesystem would read a plain string in Windows' ANSI code page.
fs::path pathOf(const std::string& name)
{
    return fs::path(std::u8string(name.begin(), name.end()));
}

std::string nameOf(const fs::path& path)
{
    const std::u8string name = path.u8string();
    return std::string(name.begin(), name.end());
}

// The notes of ".../recovered/settinkit-....dat" sit under the same name in a hidden folder beside it,
// ".../.recovered-from", so that the recovery folder holds the worlds alone.
fs::path notesFolderOf(const fs::path& recoveryFolder)
{
    return recoveryFolder.parent_path() / ".recovered-from";
}

std::string noteOf(const std::string& file)
{
    const fs::path path = pathOf(file);
    return nameOf(notesFolderOf(path.parent_path()) / path.filename());
}

// Folder paths are never this long; a note that is, is no note of ours.
constexpr std::size_t maxNoteBytes = 65536;

bool later(const FileIdentity& a, const FileIdentity& b)
{
    return std::pair(a.modifiedSeconds, a.modifiedNanoseconds) >
           std::pair(b.modifiedSeconds, b.modifiedNanoseconds);
}

}  // namespace

PlacedFile writeRecoveryFile(const std::string& folder, std::span<const std::uint8_t> bytes, std::time_t when,
                             const std::string& origin, const SyncCall& sync)
{
    const std::string stem = nameOf(pathOf(folder) / ("settinkit-" + timeStamp(when)));
    if (const PlacedFile made = makePrivateFolders(folder, sync); made.failure)
        return {stem + ".dat", made.failure};
    PlacedFile placed = writeNewFile(stem, ".dat", bytes, systemWrite, sync);
    if (!placed.failure && !origin.empty()) {
        // Without its note the world is still kept; only the question at a later start is lost.
        const std::span note(reinterpret_cast<const std::uint8_t*>(origin.data()), origin.size());
        const std::string name = noteOf(placed.name);
        if (!makePrivateFolders(nameOf(notesFolderOf(pathOf(folder))), sync).failure) {
            std::error_code error;
            fs::remove(pathOf(name), error);  // left behind by a world of this name that the user removed
            writeNewFile(name, "", note, systemWrite, sync);
        }
    }
    return placed;
}

std::optional<std::string> newerRecoveredWorld(const std::string& folder, const std::string& origin,
                                               const std::optional<FileIdentity>& autosave)
{
    std::optional<std::string> newest;
    std::optional<FileIdentity> newestIdentity = autosave;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(pathOf(folder), error)) {
        const std::string name = nameOf(entry.path());
        if (entry.path().extension() != ".dat") continue;
        const std::optional<FileIdentity> identity = identityOf(name);
        if (!identity || (newestIdentity && !later(*identity, *newestIdentity))) continue;
        const FileContents note = readFileStart(noteOf(name), maxNoteBytes);
        if (note.status != FileContents::Status::Read ||
            std::string(note.bytes.begin(), note.bytes.end()) != origin)
            continue;
        newest = name;
        newestIdentity = identity;
    }
    return newest;
}

}  // namespace lumiva
