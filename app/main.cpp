#include <cstdio>
#include <cstdlib>

#include "app/CommandLine.h"
#include "app/DesktopFolder.h"
#include "app/Program.h"

int main(int argc, char** argv)
{
    const lumiva::StartOptions options = lumiva::readCommandLine(argc, argv, stdout, stderr);
    if (options.exitCode) return *options.exitCode;
    if (options.desktop) {
        // The world then lands wherever the menu started the program, usually the home folder: better
        // there than not kept at all.
        const auto folder = lumiva::desktopFolder(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
        const auto trouble = folder ? lumiva::enterFolder(*folder)
                                    : std::optional<std::string>("kotikansio ei ole tiedossa (HOME puuttuu)");
        if (trouble)
            std::fprintf(stderr, "lumiva: %s; maailma pidetään nykyisessä kansiossa\n", trouble->c_str());
    }
    return lumiva::runLumiva();
}
