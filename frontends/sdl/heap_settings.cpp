// The heap's settings: glibc's, where there are any to make.
#include "sdl/heap_settings.h"

#include <cstddef>  // any of the C library's headers tells whether it is glibc

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace sortie {

void keep_large_blocks_apart() {
#ifdef __GLIBC__
    constexpr int kLargeBlock = 512 * 1024;  // a picture of a third of the screen and up
    mallopt(M_MMAP_THRESHOLD, kLargeBlock);
#endif
}

}  // namespace sortie
