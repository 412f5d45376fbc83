#include "toolkit/win32/WindowsCommandLine.h"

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
    return readCommandLine(argc, argv, CommandLineRules{help, false}, out, err);
}

}  // namespace lumiva
