/*
 * Turns a failure into Finnish words in two steps: the kind settles Lumiva's own refusals, and
 * only a System reason goes on to its errno.
 */
#include "persistence/Reason.h"

#include <cerrno>
#include <cstring>

namespace lumiva {

// The clauses carry no capital or full stop because warningFor sets them after a colon and adds
// the stop.
std::string reasonText(const Reason& reason)
{
    switch (reason.kind) {
    case Reason::Kind::NotRegularFile: return "se ei ole tavallinen tiedosto";
    case Reason::Kind::NotAWorld: return "se ei ole ehjä kenttä";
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
    default: return std::strerror(reason.error);
    }
}

}  // namespace lumiva
