// The heap's setting holds: a large block gets pages of its own even after a larger one was
// freed, which left to itself the C library takes as its cue to serve such blocks from the heap.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "sdl/heap_settings.h"

namespace sortie {
namespace {

#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__)
std::size_t bytes_on_own_pages() { return mallinfo2().hblkhd; }

void* touched(std::size_t bytes) {
    void* volatile block = std::malloc(bytes);
    std::memset(block, 1, bytes);
    return block;
}

TEST(HeapSettings, LargeBlocksKeepPagesOfTheirOwnAfterALargerOneIsFreed) {
    keep_large_blocks_apart();
    std::free(touched(8 << 20));  // a logo's worth of frames, freed
    const std::size_t before = bytes_on_own_pages();
    void* scratch = touched(600 << 10);  // a scaled copy's scratch picture
    EXPECT_GE(bytes_on_own_pages(), before + (600 << 10));
    std::free(scratch);
    EXPECT_EQ(bytes_on_own_pages(), before) << "given back when freed";
}
#endif

}  // namespace
}  // namespace sortie
