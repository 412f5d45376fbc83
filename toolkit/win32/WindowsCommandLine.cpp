#include "toolkit/win32/WindowsCommandLine.h"

#include <optional>
#include <string>

namespace lumiva {
namespace {

constexpr char help[] =
    "Käyttö: lumiva [valitsin] [TIEDOSTO]\n"
    "Lumiva on painovoimalelu: laukaise satelliitti ja katso sen lentoa planeettojen vedossa.\n"
    "Kenttä säilyy tiedostossa settinkit.dat nykyisessä kansiossa.\n"
    "Annettu TIEDOSTO ladataan, kuten \"Lataa kenttä...\" sen lataa;\n"
    "Ctrl+Z palauttaa sitä edeltäneen kentän.\n"
    "\n"
    "Valitsimet:\n"
    "  --desktop      pidä kenttä kansiossa %APPDATA%\\Lumiva;\n"
    "                 jos Käynnistä-valikon Lumiva on jo käynnissä, tuo se esiin ja anna\n"
    "                 TIEDOSTO sille (näin Käynnistä-valikon pikakuvake käynnistää Lumivan)\n"
    "  -h, --help     näytä tämä ohje\n"
    "  -v, --version  näytä Lumivan versio\n";

}  // namespace

StartOptions readWindowsCommandLine(int argc, const char* const* argv, std::FILE* out, std::FILE* err)
{
    StartOptions options;
    bool wantsHelp = false, wantsVersion = false, optionsEnded = false;
    // The complaints in the order the Linux program makes them, whatever the order of the words: an unknown
    // option, then a value given to an option, then a second name, then an empty one.
    std::optional<std::string> unknown, valued, extra;
    bool empty = false;
    for (int i = 1; i < argc; ++i) {
        const std::string word = argv[i];
        // A lone dash is a name, as it is on Linux.
        if (optionsEnded || word.size() < 2 || !word.starts_with('-')) {
            if (options.file && !extra) extra = word;
            if (!options.file) options.file = word;
            empty = empty || word.empty();
            continue;
        }
        if (word == "--") {
            optionsEnded = true;
            continue;
        }
        const std::size_t equals = word.find('=');
        const std::string name = word.substr(0, equals);
        if (name == "--desktop" || name == "-desktop")
            options.desktop = true;
        else if (name == "-h" || name == "--help" || name == "-help")
            wantsHelp = true;
        else if (name == "-v" || name == "--version" || name == "-version")
            wantsVersion = true;
        else if (!unknown)
            unknown = name;
        if (equals != std::string::npos && !valued) valued = word;
    }
    const auto refuse = [&](const std::string& what) {
        std::fprintf(err, "lumiva: %s\nKatso: lumiva --help\n", what.c_str());
        return StartOptions{false, 2, std::nullopt};
    };
    if (unknown) return refuse("tuntematon valitsin \"" + *unknown + "\"");
    if (valued) return refuse("valitsin \"" + *valued + "\" ei ota arvoa");
    if (extra) return refuse("ylimääräinen argumentti \"" + *extra + "\": Lumiva avaa yhden tiedoston kerrallaan");
    // An empty name would name the current directory once it is made whole.
    if (empty) return refuse("tyhjä tiedostonimi");
    if (wantsHelp) {
        std::fputs(help, out);
        options.exitCode = 0;
    } else if (wantsVersion) {
        std::fputs("Lumiva " LUMIVA_VERSION "\n", out);
        options.exitCode = 0;
    }
    return options;
}

}  // namespace lumiva
