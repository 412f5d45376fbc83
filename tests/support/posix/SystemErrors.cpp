/*
 * Builds each Reason from an errno value, and gives the C library's text for one.
 */
#include "support/SystemErrors.h"

#include <cerrno>
#include <cstring>

namespace lumiva::test {

Reason diskFull()
{
    return Reason::system(ENOSPC);
}
Reason accessDenied()
{
    return Reason::system(EACCES);
}
Reason nameTooLong()
{
    return Reason::system(ENAMETOOLONG);
}
Reason deviceFault()
{
    return Reason::system(EIO);
}
Reason isAFolder()
{
    return Reason::system(EISDIR);
}
Reason notAFolder()
{
    return Reason::system(ENOTDIR);
}
Reason withoutFinnishWords()
{
    return Reason::system(EMFILE);
}
std::string systemTextOf(const Reason& reason)
{
    // A later strerror call may overwrite its buffer, so the text is copied into the returned
    // string at once.
    return std::strerror(reason.error);
}

}  // namespace lumiva::test
