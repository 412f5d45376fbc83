#include "toolkit/qt/FreeMemory.h"

#include <cstdlib>  // defines __GLIBC__ with the GNU C library

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace lumiva {

void returnLargeBlocks()
{
#ifdef __GLIBC__
    // The library's own first size, 128 KiB; set, it stays.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
}

void returnFreedMemory()
{
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

}  // namespace lumiva
