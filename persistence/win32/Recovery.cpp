#include "persistence/Recovery.h"

#include "persistence/DataFolder.h"

namespace lumiva {
namespace {

std::string timeStamp(std::time_t when)
{
    std::tm local{};
    ::localtime_s(&local, &when);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d-%H%M%S", &local);
    return text;
}

}  // namespace

std::string recoveryFolder()
{
    // With no profile known at all the path keeps its usual shape from the root, where writing fails and
    // the message says so.
    return lumivaDataFolder().value_or("\\AppData\\Roaming\\Lumiva") + "\\recovered";
}

PlacedFile writeRecoveryFile(const std::string& folder, std::span<const std::uint8_t> bytes, std::time_t when)
{
    const std::string stem = folder + "\\settinkit-" + timeStamp(when);
    if (const PlacedFile made = makePrivateFolders(folder); made.failure) return {stem + ".dat", made.failure};
    return writeNewFile(stem, ".dat", bytes);
}

}  // namespace lumiva
