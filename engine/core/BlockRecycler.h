#pragma once
#include <cstddef>

namespace engine::BlockRecycler {

// Memory for scene objects, components and their life tokens. A block given back waits on a
// free list for the next one of its size, so a crowd that gains and loses thousands of humans
// a run stops going through the heap once it has reached its largest size.
void* Take(std::size_t size);
void Give(void* block, std::size_t size) noexcept;

// An allocator on these blocks, for the control blocks of shared pointers.
template <class T>
struct Allocator {
    using value_type = T;
    Allocator() = default;
    template <class U>
    Allocator(const Allocator<U>&) {}
    T* allocate(std::size_t n) { return static_cast<T*>(Take(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) noexcept { Give(p, n * sizeof(T)); }
    template <class U>
    bool operator==(const Allocator<U>&) const {
        return true;
    }
};

}  // namespace engine::BlockRecycler
