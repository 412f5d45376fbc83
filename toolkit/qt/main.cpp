#include <cstdio>

#include "app/CommandLine.h"
#include "app/DesktopFolder.h"
#include "persistence/DataFolder.h"
#include "toolkit/qt/Program.h"

namespace {

// Each program has a help of its own, since the folders it names are its own system's.
constexpr char help[] =
    "Käyttö: lumiva [valitsin] [TIEDOSTO]\n"
    "Lumiva on painovoimalelu: laukaise satelliitti ja katso sen lentoa planeettojen vedossa.\n"
    "Kenttä säilyy tiedostossa settinkit.dat nykyisessä kansiossa.\n"
    "Annettu TIEDOSTO ladataan, kuten \"Lataa kenttä...\" sen lataa;\n"
    "Ctrl+Z palauttaa sitä edeltäneen kentän.\n"
    "\n"
    "Valitsimet:\n"
    "  --desktop      pidä kenttä kansiossa ${XDG_DATA_HOME:-~/.local/share}/lumiva;\n"
    "                 jos valikon Lumiva on jo käynnissä, tuo se esiin ja anna\n"
    "                 TIEDOSTO sille (näin työpöydän valikko käynnistää Lumivan)\n"
    "  -h, --help     näytä tämä ohje\n"
    "  -v, --version  näytä Lumivan versio\n";

}  // namespace

int main(int argc, char** argv)
{
    const lumiva::StartOptions options = lumiva::readCommandLine(argc, argv, {help, true}, stdout, stderr);
    if (options.exitCode) return *options.exitCode;
    lumiva::Launch launch;
    // Made whole while the current directory is still the one the name was given in: a desktop start moves
    // to the data folder, and a running Lumiva that the file is handed to has a directory of its own.
    if (options.file) launch.file = lumiva::wholePath(*options.file);
    if (options.desktop) {
        launch.start = lumiva::Start::FromDesktop;
        // The world then lands wherever the menu started the program, usually the home folder: better
        // there than not kept at all. A menu launch shows no terminal, so the window says it too.
        const auto folder = lumiva::lumivaDataFolder();
        const auto trouble = folder ? lumiva::enterFolder(*folder)
                                    : std::optional<std::string>("kotikansio ei ole tiedossa");
        if (trouble) {
            std::fprintf(stderr, "lumiva: %s; kenttä pidetään nykyisessä kansiossa\n", trouble->c_str());
            launch.startWarning = lumiva::keptElsewhereWarning(*trouble);
        }
    }
    return lumiva::runLumiva(launch);
}
