#include "toolkit/win32/WindowsCommandLine.h"

#include <string>

namespace lumiva {
namespace {

constexpr char help[] =
    "Käyttö: lumiva [valitsin]\n"
    "Lumiva on painovoimalelu: laukaise satelliitti ja katso sen lentoa planeettojen vedossa.\n"
    "Maailma säilyy tiedostossa settinkit.dat nykyisessä kansiossa.\n"
    "\n"
    "Valitsimet:\n"
    "  --desktop      pidä maailma kansiossa %APPDATA%\\Lumiva;\n"
    "                 jos Käynnistä-valikon Lumiva on jo käynnissä, tuo se esiin\n"
    "                 (näin Käynnistä-valikon pikakuvake käynnistää Lumivan)\n"
    "  -h, --help     näytä tämä ohje\n"
    "  -v, --version  näytä Lumivan versio\n";

}  // namespace

StartOptions readWindowsCommandLine(int argc, const char* const* argv, std::FILE* out, std::FILE* err)
{
    StartOptions options;
    bool wantsHelp = false, wantsVersion = false;
    const auto refuse = [&](const std::string& what) {
        std::fprintf(err, "lumiva: %s\nKatso: lumiva --help\n", what.c_str());
        options.exitCode = 2;
        return options;
    };
    for (int i = 1; i < argc; ++i) {
        const std::string word = argv[i];
        if (word == "--desktop" || word == "-desktop")
            options.desktop = true;
        else if (word == "-h" || word == "--help" || word == "-help")
            wantsHelp = true;
        else if (word == "-v" || word == "--version" || word == "-version")
            wantsVersion = true;
        else if (word.starts_with('-') && word.find('=') != std::string::npos)
            return refuse("valitsin \"" + word + "\" ei ota arvoa");
        else if (word.starts_with('-'))
            return refuse("tuntematon valitsin \"" + word + "\"");
        else
            return refuse("ylimääräinen argumentti \"" + word + "\": Lumiva ei ota tiedostonimiä");
    }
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
