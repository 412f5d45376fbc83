#include "persistence/Recovery.h"

#include <filesystem>
#include <utility>

#include "persistence/DataFolder.h"
#include "persistence/FileAccess.h"

namespace lumiva {
namespace {

std::string timeStamp(std::time_t when)
{
    std::tm local{};
    ::localtime_r(&when, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d-%H%M%S", &local);
    return text;
}

// The notes of ".../recovered/settinkit-....dat" sit under the same name in a hidden folder beside it,
// ".../.recovered-from", so that the recovery folder holds the worlds alone.
std::filesystem::path notesFolderOf(const std::filesystem::path& recoveryFolder)
{
    return recoveryFolder.parent_path() / ".recovered-from";
}

std::string noteOf(const std::string& file)
{
    const std::filesystem::path path(file);
    return (notesFolderOf(path.parent_path()) / path.filename()).string();
}

// Folder paths are never this long; a note that is, is no note of ours.
constexpr std::size_t maxNoteBytes = 65536;

bool later(const FileIdentity& a, const FileIdentity& b)
{
    return std::pair(a.modifiedSeconds, a.modifiedNanoseconds) >
           std::pair(b.modifiedSeconds, b.modifiedNanoseconds);
}

}  // namespace

std::string recoveryFolder()
{
    // With no home folder known at all the path keeps its usual shape from the root, where writing fails
    // and the message says so.
    return lumivaDataFolder().value_or("/.local/share/lumiva") + "/recovered";
}

PlacedFile writeRecoveryFile(const std::string& folder, std::span<const std::uint8_t> bytes, std::time_t when,
                             const std::string& origin, const SyncCall& sync)
{
    const std::string stem = folder + "/settinkit-" + timeStamp(when);
    if (const PlacedFile made = makePrivateFolders(folder, sync); made.failure)
        return {stem + ".dat", made.failure};
    PlacedFile placed = writeNewFile(stem, ".dat", bytes, systemWrite, sync);
    if (!placed.failure && !origin.empty()) {
        // Without its note the world is still kept; only the question at a later start is lost.
        const std::span note(reinterpret_cast<const std::uint8_t*>(origin.data()), origin.size());
        const std::string name = noteOf(placed.name);
        if (!makePrivateFolders(notesFolderOf(folder).string(), sync).failure) {
            std::error_code error;
            std::filesystem::remove(name,
                                    error);  // left behind by a world of this name that the user removed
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
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::string name = entry.path().string();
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
