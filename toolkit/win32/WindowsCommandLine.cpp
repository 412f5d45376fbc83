/*
 * Supplies the Finnish help text and hands it, with the arguments and both output streams, to the
 * shared command line reader, whose result is returned unchanged.
 */
#include "toolkit/win32/WindowsCommandLine.h"

namespace lumiva {
namespace {

// Adjacent literals join into one string, so each line needs its own \n. The bare % in %APPDATA%
// would read as a conversion in a printf format.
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
    return readCommandLine(argc, argv, CommandLineRules{help, true}, out, err);
}

}  // namespace lumiva
