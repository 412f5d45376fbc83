#include "persistence/Reason.h"

#include <gtest/gtest.h>

#include "persistence/FileAccess.h"
#include "persistence/WorldFile.h"
#include "support/SystemErrors.h"

namespace lumiva {
namespace {

// What the user reads when a save or a load goes wrong: the file's full path, then the reason in Finnish.
TEST(ReasonTest, WarningsGiveTheReasonInPlainFinnish)
{
    struct Case {
        std::string warning;
        std::string expected;
    };
    // A name from the root, as the system writes it: "/k/a.dat", or "Z:\k\a.dat" under Wine.
    const std::string name = fullPath("/k/a.dat");
    const Case cases[] = {
        {*warningFor(SaveOutcome{SaveResult::Failed, test::accessDenied()}, name),
         "Kenttää ei voitu tallentaa tiedostoon \"" + name + "\": ei käyttöoikeutta."},
        {*warningFor(SaveOutcome{SaveResult::Failed, test::diskFull()}, name),
         "Kenttää ei voitu tallentaa tiedostoon \"" + name + "\": levy on täynnä."},
        {*warningFor(SaveOutcome{SaveResult::Failed, test::nameTooLong()}, name),
         "Kenttää ei voitu tallentaa tiedostoon \"" + name + "\": nimi tai polku on liian pitkä."},
        {*warningFor(LoadOutcome{LoadResult::ReadFailed, test::deviceFault()}, name),
         "Tiedostoa \"" + name + "\" ei voitu lukea: laitteen luku- tai kirjoitusvirhe."},
        {*warningFor(LoadOutcome{LoadResult::Refused, Reason::notAWorld()}, name),
         "Tiedostoa \"" + name + "\" ei ladattu: se ei ole ehjä kenttä."},
        {*warningFor(LoadOutcome{LoadResult::ReadFailed, Reason::notRegularFile()}, name),
         "Tiedostoa \"" + name + "\" ei voitu lukea: se ei ole tavallinen tiedosto."},
    };
    for (const Case& c : cases) EXPECT_EQ(c.warning, c.expected);
}

// An error without a Finnish text still tells something the user can search for, and stays a clause.
TEST(ReasonTest, AnErrorWithoutFinnishWordsGivesItsNumberAndTheSystemsText)
{
    const Reason rare = test::withoutFinnishWords();
    const std::string words = test::systemTextOf(rare);
    ASSERT_FALSE(words.empty());
    EXPECT_EQ(reasonText(rare), "järjestelmän virhe " + std::to_string(rare.error) + " (" + words + ")");
}

}  // namespace
}  // namespace lumiva
