#include "app/CommandLine.h"

#include <string_view>
#include <vector>

namespace lumiva {
namespace {

enum class Option { Desktop, Help, Version, Unknown };

Option optionNamed(std::string_view name)
{
    if (name == "desktop") return Option::Desktop;
    if (name == "h" || name == "help") return Option::Help;
    if (name == "v" || name == "version") return Option::Version;
    return Option::Unknown;
}

}  // namespace

StartOptions readCommandLine(int argc, const char* const* argv, const CommandLineRules& rules, std::FILE* out,
                             std::FILE* err)
{
    StartOptions options;
    const auto refuse = [&](const std::string& what) {
        std::fprintf(err, "lumiva: %s\nKatso: lumiva --help\n", what.c_str());
        options.exitCode = 2;
        return options;
    };

    // Every word is looked at before any is refused, so that the complaint is the same whatever the order:
    // an unknown option first, then a value given to an option that takes none, then a name too many.
    std::optional<std::string> unknown, valued;
    std::vector<std::string> files;  // the name's own bytes, which need not be valid text in the locale
    bool wantsHelp = false, wantsVersion = false, optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view word = argv[i];
        if (optionsEnded || word == "-" || !word.starts_with('-')) {
            files.emplace_back(word);
            continue;
        }
        if (word == "--") {
            optionsEnded = true;
            continue;
        }
        // Named as it was typed, with one dash or two: "-platform" is one unknown word, not seven letters.
        const std::string_view dashes = word.substr(0, word.starts_with("--") ? 2 : 1);
        const std::string_view named = word.substr(dashes.size());
        const std::string_view name = named.substr(0, named.find('='));
        const Option option = optionNamed(name);
        if (option == Option::Unknown) {
            if (!unknown) unknown = std::string(dashes) + std::string(name);
            continue;
        }
        if (name.size() != named.size()) {
            if (!valued) valued = std::string(word);
            continue;
        }
        options.desktop |= option == Option::Desktop;
        wantsHelp |= option == Option::Help;
        wantsVersion |= option == Option::Version;
    }
    if (unknown) return refuse("tuntematon valitsin \"" + *unknown + "\"");
    if (valued) return refuse("valitsin \"" + *valued + "\" ei ota arvoa");
    if (!rules.takesFile && !files.empty())
        return refuse("ylimääräinen argumentti \"" + files.front() + "\": Lumiva ei ota tiedostonimiä");
    if (files.size() > 1)
        return refuse("ylimääräinen argumentti \"" + files[1] + "\": Lumiva avaa yhden tiedoston kerrallaan");
    // An empty name would name the current directory once it is made whole.
    if (!files.empty() && files.front().empty()) return refuse("tyhjä tiedostonimi");

    if (wantsHelp) {
        std::fputs(rules.help, out);
        options.exitCode = 0;
    } else if (wantsVersion) {
        std::fputs("Lumiva " LUMIVA_VERSION "\n", out);
        options.exitCode = 0;
    }
    if (!files.empty()) options.file = files.front();
    return options;
}

}  // namespace lumiva
