#include "persistence/Recovery.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

namespace lumiva {
namespace {

// The XDG rule: a relative value is not to be used.
std::string absoluteVariable(const char* name)
{
    const char* value = std::getenv(name);
    return value && value[0] == '/' ? value : "";
}

std::string homeFolder()
{
    if (std::string home = absoluteVariable("HOME"); !home.empty()) return home;
    const passwd* user = ::getpwuid(::getuid());
    return user && user->pw_dir ? user->pw_dir : "";
}

std::string timeStamp(std::time_t when)
{
    std::tm local{};
    ::localtime_r(&when, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d-%H%M%S", &local);
    return text;
}

}  // namespace

std::string recoveryFolder()
{
    std::string data = absoluteVariable("XDG_DATA_HOME");
    if (data.empty()) data = homeFolder() + "/.local/share";
    return data + "/lumiva/recovered";
}

PlacedFile writeRecoveryFile(const std::string& folder, std::span<const std::uint8_t> bytes, std::time_t when)
{
    const std::string stem = folder + "/settinkit-" + timeStamp(when);
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) return {stem + ".dat", Reason::system(error.value())};
    return writeNewFile(stem, ".dat", bytes);
}

}  // namespace lumiva
