// The Windows program's command line, read as the Linux one is: its options, the one world file it opens,
// and a Finnish refusal with status 2 for anything else, naming the first fault as Linux names it.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "support/TempFolder.h"
#include "toolkit/win32/WindowsCommandLine.h"

namespace lumiva {
namespace {

struct LineCase {
    const char* name;
    std::vector<std::string> words;  // after the program's own name
    std::optional<int> exitCode;
    bool desktop;
    std::optional<std::string> file;
    const char* printed;     // a part of what standard output must hold, "" for nothing at all
    const char* complained;  // the same for standard error
};

// What a stream of the C library took, read back from the start.
std::string contents(std::FILE* file)
{
    std::rewind(file);
    std::string text;
    for (int c; (c = std::fgetc(file)) != EOF;) text.push_back(static_cast<char>(c));
    return text;
}

class WindowsCommandLine : public test::TempFolderTest, public testing::WithParamInterface<LineCase> {};

TEST_P(WindowsCommandLine, ReadsAsTheLinuxProgramDoes)
{
    const LineCase& c = GetParam();
    std::vector<const char*> argv{"lumiva.exe"};
    for (const std::string& word : c.words) argv.push_back(word.c_str());
    argv.push_back(nullptr);
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> out(std::fopen(path("out").c_str(), "w+"), std::fclose),
        err(std::fopen(path("err").c_str(), "w+"), std::fclose);
    ASSERT_TRUE(out && err);

    const StartOptions options =
        readWindowsCommandLine(static_cast<int>(argv.size()) - 1, argv.data(), out.get(), err.get());
    EXPECT_EQ(options.exitCode, c.exitCode);
    if (!c.exitCode) {
        EXPECT_EQ(options.desktop, c.desktop);
        EXPECT_EQ(options.file, c.file);
    }
    const std::string printed = contents(out.get()), complained = contents(err.get());
    if (*c.printed) {
        EXPECT_NE(printed.find(c.printed), std::string::npos) << printed;
    } else {
        EXPECT_EQ(printed, "");
    }
    if (*c.complained) {
        EXPECT_NE(complained.find(c.complained), std::string::npos) << complained;
    } else {
        EXPECT_EQ(complained, "");
    }
    if (c.exitCode == 2) {
        EXPECT_NE(complained.find("Katso: lumiva --help"), std::string::npos);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Lines, WindowsCommandLine,
    testing::Values(
        LineCase{"Nothing", {}, std::nullopt, false, std::nullopt, "", ""},
        LineCase{"Desktop", {"--desktop"}, std::nullopt, true, std::nullopt, "", ""},
        LineCase{"DesktopWithOneDash", {"-desktop"}, std::nullopt, true, std::nullopt, "", ""},
        // The name as it was given, in UTF-8, with characters from beyond any one code page.
        LineCase{"File", {"kentät\\vihreä höyry.dat"}, std::nullopt, false, "kentät\\vihreä höyry.dat", "", ""},
        LineCase{"FileBeyondTheCodePage", {"Ωμέγα 日本.dat"}, std::nullopt, false, "Ωμέγα 日本.dat", "", ""},
        LineCase{"DesktopAfterTheFile", {"C:\\a.dat", "--desktop"}, std::nullopt, true, "C:\\a.dat", "", ""},
        LineCase{"LoneDashIsAName", {"-"}, std::nullopt, false, "-", "", ""},
        LineCase{"DashesEndTheOptions", {"--", "--help"}, std::nullopt, false, "--help", "", ""},
        LineCase{"Help", {"--help"}, 0, false, std::nullopt, "Käyttö: lumiva [valitsin] [TIEDOSTO]", ""},
        LineCase{"HelpNamesTheFile", {"-h"}, 0, false, std::nullopt, "Annettu TIEDOSTO ladataan", ""},
        LineCase{"HelpOverAFile", {"a.dat", "--help"}, 0, false, std::nullopt, "-v, --version", ""},
        LineCase{"Version", {"-v"}, 0, false, std::nullopt, "Lumiva " LUMIVA_VERSION "\n", ""},
        LineCase{"Unknown", {"--nonsense"}, 2, false, std::nullopt, "", "tuntematon valitsin \"--nonsense\""},
        LineCase{"UnknownWithAValue", {"--nonsense=1"}, 2, false, std::nullopt, "",
                 "tuntematon valitsin \"--nonsense\""},
        LineCase{"UnknownBeforeHelp", {"-x", "--version"}, 2, false, std::nullopt, "", "valitsin \"-x\""},
        LineCase{"Valued", {"--desktop=yes"}, 2, false, std::nullopt, "", "valitsin \"--desktop=yes\" ei ota arvoa"},
        LineCase{"SecondFile", {"a.dat", "--desktop", "b.dat"}, 2, false, std::nullopt, "",
                 "ylimääräinen argumentti \"b.dat\": Lumiva avaa yhden tiedoston kerrallaan"},
        LineCase{"UnknownOverSecondFile", {"a.dat", "b.dat", "--bad"}, 2, false, std::nullopt, "",
                 "tuntematon valitsin \"--bad\""},
        LineCase{"SecondFileAfterDashes", {"--", "--help", "a.dat"}, 2, false, std::nullopt, "",
                 "ylimääräinen argumentti \"a.dat\""},
        LineCase{"EmptyName", {""}, 2, false, std::nullopt, "", "tyhjä tiedostonimi"}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace lumiva
