/*
 * Runs readCommandLine on lists of words and checks the options it returns and the text it prints.
 * The helper read() builds an argv, hands over temporary files as the two output streams and
 * collects the results in an Outcome. One table holds starts that go on, which must print nothing
 * and carry no exit code. The other holds starts that end, with status 0 for an answer and 2 for a
 * refusal.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/CommandLine.h"

namespace lumiva {
namespace {

constexpr char help[] = "ohje\n";
constexpr CommandLineRules takesFile{help, true};
constexpr CommandLineRules takesNoFile{help, false};

struct Outcome {
    StartOptions options;
    std::string out, err;
};

std::string contentsOf(std::FILE* file)
{
    // The stream stands at its end after the writes, and C requires a repositioning between
    // writing and reading the same stream.
    std::rewind(file);
    std::string text;
    // An int keeps EOF apart from the byte 0xFF, which a char could confuse with it.
    for (int c; (c = std::fgetc(file)) != EOF;) text += static_cast<char>(c);
    return text;
}

Outcome read(const std::vector<std::string>& words, const CommandLineRules& rules)
{
    // The pointers lead into `words`, which must not change while argv is in use. The closing null
    // is not counted: for one word argv has three entries and argc is 2.
    std::vector<const char*> argv{"lumiva"};
    for (const std::string& word : words) argv.push_back(word.c_str());
    argv.push_back(nullptr);
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> out(std::tmpfile(), std::fclose);
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> err(std::tmpfile(), std::fclose);
    EXPECT_TRUE(out && err);
    Outcome outcome;
    outcome.options = readCommandLine(static_cast<int>(words.size()) + 1, argv.data(), rules, out.get(), err.get());
    outcome.out = contentsOf(out.get());
    outcome.err = contentsOf(err.get());
    return outcome;
}

// What a start goes on with: nothing printed, no status of its own.
struct StartCase {
    std::vector<std::string> words;
    bool desktop;
    std::optional<std::string> file;
};

// Named by their words in the test list.
void PrintTo(const StartCase& c, std::ostream* os) { *os << testing::PrintToString(c.words); }

class StartsThatRun : public testing::TestWithParam<StartCase> {};

TEST_P(StartsThatRun, GoOnWithTheOptionsAndTheFileAsTyped)
{
    const Outcome outcome = read(GetParam().words, takesFile);
    EXPECT_EQ(outcome.options.exitCode, std::nullopt) << outcome.err;
    EXPECT_EQ(outcome.options.desktop, GetParam().desktop);
    EXPECT_EQ(outcome.options.file, GetParam().file);
    EXPECT_EQ(outcome.out + outcome.err, "");
}

// The word "--" ends the options, so the "--help" after it is a file name, and so is a single "-".
// The escape \xe4 stops at the dot, which is no hex digit.
INSTANTIATE_TEST_SUITE_P(
    CommandLines, StartsThatRun,
    testing::Values(StartCase{{}, false, std::nullopt}, StartCase{{"--desktop"}, true, std::nullopt},
                    StartCase{{"-desktop"}, true, std::nullopt}, StartCase{{"a.dat"}, false, "a.dat"},
                    StartCase{{"a.dat", "--desktop"}, true, "a.dat"},
                    StartCase{{"--desktop", "--", "--help"}, true, "--help"}, StartCase{{"-"}, false, "-"},
                    // A name's own bytes, which need not be text in any encoding.
                    StartCase{{"kentt\xe4.dat"}, false, "kentt\xe4.dat"}));

// A start that ends at once: the status, and what must be on each stream (empty: nothing at all).
struct EndCase {
    std::vector<std::string> words;
    bool fileTaken;
    int status;
    // `err` holds the complaint alone; the test adds the "lumiva: " prefix and the closing hint to
    // it.
    std::string out, err;
};

void PrintTo(const EndCase& c, std::ostream* os)
{
    *os << testing::PrintToString(c.words) << (c.fileTaken ? "" : " without a file");
}

class StartsThatEnd : public testing::TestWithParam<EndCase> {};

TEST_P(StartsThatEnd, AnswerOrRefuseInFinnish)
{
    const Outcome outcome = read(GetParam().words, GetParam().fileTaken ? takesFile : takesNoFile);
    EXPECT_EQ(outcome.options.exitCode, GetParam().status);
    EXPECT_EQ(outcome.out, GetParam().out);
    EXPECT_EQ(outcome.err, GetParam().err.empty() ? "" : "lumiva: " + GetParam().err + "\nKatso: lumiva --help\n");
}

// Adjacent literals are joined here, so LUMIVA_VERSION must be a string literal.
const std::string version = "Lumiva " LUMIVA_VERSION "\n";

// The rows also fix which complaint wins when several apply: an unknown option comes before a
// value given to an option that takes none, and that before an extra argument. With a.dat, b.dat,
// --desktop=1 and -q the complaint is thus about "-q". A request for help beats one for the
// version, but does not hide a bad word beside it.
INSTANTIATE_TEST_SUITE_P(
    CommandLines, StartsThatEnd,
    testing::Values(
        EndCase{{"--help"}, true, 0, help, ""}, EndCase{{"-h"}, false, 0, help, ""},
        EndCase{{"--h"}, true, 0, help, ""}, EndCase{{"-help"}, false, 0, help, ""},
        EndCase{{"--version", "--help"}, true, 0, help, ""}, EndCase{{"--version"}, true, 0, version, ""},
        EndCase{{"-v", "--desktop"}, false, 0, version, ""},
        // Named as typed; Qt's own options are as unknown as any.
        EndCase{{"--nonsense"}, true, 2, "", "tuntematon valitsin \"--nonsense\""},
        EndCase{{"-platform", "offscreen"}, true, 2, "", "tuntematon valitsin \"-platform\""},
        EndCase{{"-hv"}, true, 2, "", "tuntematon valitsin \"-hv\""},
        EndCase{{"--help", "--x=1"}, true, 2, "", "tuntematon valitsin \"--x\""},
        // The complaint does not depend on the order of the words.
        EndCase{{"a.dat", "b.dat", "--desktop=1", "-q"}, true, 2, "", "tuntematon valitsin \"-q\""},
        EndCase{{"--desktop=yes"}, true, 2, "", "valitsin \"--desktop=yes\" ei ota arvoa"},
        EndCase{{"a.dat", "b.dat", "-v="}, true, 2, "", "valitsin \"-v=\" ei ota arvoa"},
        EndCase{{"a.dat", "--desktop", "b.dat"}, true, 2, "",
                "ylimääräinen argumentti \"b.dat\": Lumiva avaa yhden tiedoston kerrallaan"},
        EndCase{{"--", "--help", "a.dat"}, true, 2, "",
                "ylimääräinen argumentti \"a.dat\": Lumiva avaa yhden tiedoston kerrallaan"},
        EndCase{{""}, true, 2, "", "tyhjä tiedostonimi"},
        EndCase{{"--help", "a.dat"}, false, 2, "", "ylimääräinen argumentti \"a.dat\": Lumiva ei ota tiedostonimiä"},
        EndCase{{"--desktop", "--", "-x"}, false, 2, "",
                "ylimääräinen argumentti \"-x\": Lumiva ei ota tiedostonimiä"}));

}  // namespace
}  // namespace lumiva
