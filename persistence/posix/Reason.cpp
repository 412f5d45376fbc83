/*
 * Turns a Reason into a Finnish clause for a message to the user. The kind is settled first, and
 * only a system error goes on to the errno table.
 */
#include "persistence/Reason.h"

#include <cerrno>
#include <cstring>
#include <string>

namespace lumiva {

std::string reasonText(const Reason& reason)
{
    switch (reason.kind) {
    case Reason::Kind::NotRegularFile: return "se ei ole tavallinen tiedosto";
    case Reason::Kind::NotAWorld: return "se ei ole ehjä kenttä";
    // Only this kind uses the error number, so it leaves the switch instead of returning.
    case Reason::Kind::System: break;
    }
    switch (reason.error) {
    case EACCES:
    case EPERM: return "ei käyttöoikeutta";
    case EROFS: return "tiedostojärjestelmä on vain luettavissa";
    case ENOSPC: return "levy on täynnä";
    case EDQUOT: return "levykiintiö on täynnä";
    case ENOENT: return "tiedostoa tai kansiota ei ole";
    case EISDIR: return "se on kansio";
    case ELOOP: return "liian monta symbolista linkkiä";
    case EIO: return "laitteen luku- tai kirjoitusvirhe";
    case ENAMETOOLONG: return "nimi tai polku on liian pitkä";
    case ENOTDIR: return "polun osa ei ole kansio";
    // The number and the system's own words, for the rare one that has no Finnish text here.
    default:
        // EBUSY, 16 on Linux, would come out as "järjestelmän virhe 16" with the strerror() text
        // in brackets, copied at once because a later call may overwrite it.
        return "järjestelmän virhe " + std::to_string(reason.error) + " (" + std::strerror(reason.error) +
               ")";
    }
}

}  // namespace lumiva
