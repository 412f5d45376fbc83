#include "persistence/Reason.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

namespace lumiva {
namespace {

TEST(ReasonTest, UsualErrorsReadAsPlainFinnishAndOthersAsTheSystemsOwnText)
{
    struct Case {
        Reason reason;
        std::string text;
    };
    const Case cases[] = {
        {Reason::system(EACCES), "ei käyttöoikeutta"},
        {Reason::system(EPERM), "ei käyttöoikeutta"},
        {Reason::system(EROFS), "tiedostojärjestelmä on vain luettavissa"},
        {Reason::system(ENOSPC), "levy on täynnä"},
        {Reason::system(EDQUOT), "levykiintiö on täynnä"},
        {Reason::system(ENOENT), "tiedostoa tai kansiota ei ole"},
        {Reason::system(EISDIR), "se on kansio"},
        {Reason::system(ELOOP), "liian monta symbolista linkkiä"},
        {Reason::system(EIO), "laitteen luku- tai kirjoitusvirhe"},
        {Reason::system(ENAMETOOLONG), std::strerror(ENAMETOOLONG)},
        {Reason::system(EMFILE), std::strerror(EMFILE)},
        {Reason::notRegularFile(), "se ei ole tavallinen tiedosto"},
        {Reason::notAWorld(), "se ei ole ehjä kenttä"},
    };
    for (const Case& c : cases) EXPECT_EQ(reasonText(c.reason), c.text) << c.reason.error;
}

}  // namespace
}  // namespace lumiva
