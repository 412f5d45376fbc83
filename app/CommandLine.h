#pragma once

#include <cstdio>
#include <optional>
#include <string>

namespace lumiva {

/// What the command line asks of the program.
struct StartOptions {
    bool desktop = false;         // launched from the desktop menu: keep the world in the user's data folder
    std::optional<int> exitCode;  // end at once with this status: the answer or the complaint is printed
    std::optional<std::string> file;  // a world to open once the autosaved one is restored, as it was typed
};

/// What one program's command line takes beyond the options that every Lumiva knows.
struct CommandLineRules {
    const char* help;  // the answer to --help, as printed
    bool takesFile;    // whether one world file may be named
};

/// Reads Lumiva's own options (--desktop, -h/--help, -v/--version, each with one dash or two) and, where
/// `rules` allows it, the one file name; "--" ends the options. Answers --help and --version on `out`; a
/// wrong argument gets a Finnish message on `err` and status 2. Needs no display and no application object.
StartOptions readCommandLine(int argc, const char* const* argv, const CommandLineRules& rules, std::FILE* out,
                             std::FILE* err);

}  // namespace lumiva
