#include "project/allocator.h"

#include <cstdlib>  // tells which C library this is

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace plovix::project {

void return_large_blocks() {
#if defined(__GLIBC__)
    // A fixed bound also stops the library from moving it.
    mallopt(M_MMAP_THRESHOLD, 4 * 1024 * 1024);
#endif
}

}  // namespace plovix::project
