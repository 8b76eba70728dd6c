#include "engine/core/BlockRecycler.h"

#include <new>

namespace engine::BlockRecycler {
namespace {

constexpr std::size_t kStep = 16;             // sizes are rounded up to a multiple of this
constexpr std::size_t kLargest = 64 * kStep;  // larger blocks come from the heap each time

// Under the address sanitizer every block goes back to the heap, so a use after free is caught.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kRecycle = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kRecycle = false;
#else
constexpr bool kRecycle = true;
#endif
#else
constexpr bool kRecycle = true;
#endif

struct FreeBlock {
    FreeBlock* next;
};

// One list per thread: a block given back on another thread than it was taken on is simply
// reused there, since no block ever returns to the heap.
thread_local FreeBlock* freeLists[kLargest / kStep + 1] = {};

std::size_t ClassOf(std::size_t size) { return (size + kStep - 1) / kStep; }

}  // namespace

void* Take(std::size_t size) {
    if (!kRecycle || size > kLargest) return ::operator new(size);
    const std::size_t sizeClass = ClassOf(size);
    FreeBlock*& list = freeLists[sizeClass];
    if (!list) return ::operator new(sizeClass* kStep);
    FreeBlock* block = list;
    list = block->next;
    return block;
}

void Give(void* block, std::size_t size) noexcept {
    if (!block) return;
    if (!kRecycle || size > kLargest) {
        ::operator delete(block);
        return;
    }
    FreeBlock*& list = freeLists[ClassOf(size)];
    list = new (block) FreeBlock{list};
}

}  // namespace engine::BlockRecycler
