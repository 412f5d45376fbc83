#include "persistence/Reason.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

#include "persistence/WorldFile.h"

namespace lumiva {
namespace {

// What the user reads when a save or a load goes wrong: the file's full path, then the reason in Finnish.
TEST(ReasonTest, WarningsGiveTheReasonInPlainFinnish)
{
    struct Case {
        std::string warning;
        std::string expected;
    };
    const Case cases[] = {
        {*warningFor(SaveOutcome{SaveResult::Failed, Reason::system(EACCES)}, "/k/a.dat"),
         "Kenttää ei voitu tallentaa tiedostoon \"/k/a.dat\": ei käyttöoikeutta."},
        {*warningFor(SaveOutcome{SaveResult::Failed, Reason::system(ENOSPC)}, "/k/a.dat"),
         "Kenttää ei voitu tallentaa tiedostoon \"/k/a.dat\": levy on täynnä."},
        {*warningFor(SaveOutcome{SaveResult::Failed, Reason::system(ENAMETOOLONG)}, "/k/a.dat"),
         "Kenttää ei voitu tallentaa tiedostoon \"/k/a.dat\": nimi tai polku on liian pitkä."},
        {*warningFor(LoadOutcome{LoadResult::ReadFailed, Reason::system(EIO)}, "/k/a.dat"),
         "Tiedostoa \"/k/a.dat\" ei voitu lukea: laitteen luku- tai kirjoitusvirhe."},
        {*warningFor(LoadOutcome{LoadResult::Refused, Reason::notAWorld()}, "/k/a.dat"),
         "Tiedostoa \"/k/a.dat\" ei ladattu: se ei ole ehjä kenttä."},
        {*warningFor(LoadOutcome{LoadResult::ReadFailed, Reason::notRegularFile()}, "/k/a.dat"),
         "Tiedostoa \"/k/a.dat\" ei voitu lukea: se ei ole tavallinen tiedosto."},
    };
    for (const Case& c : cases) EXPECT_EQ(c.warning, c.expected);
}

// An error without a Finnish text still tells something the user can search for, and stays a clause.
TEST(ReasonTest, AnErrorWithoutFinnishWordsGivesItsNumberAndTheSystemsText)
{
    EXPECT_EQ(reasonText(Reason::system(EMFILE)),
              "järjestelmän virhe " + std::to_string(EMFILE) + " (" + std::strerror(EMFILE) + ")");
}

}  // namespace
}  // namespace lumiva
