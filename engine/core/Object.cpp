#include "engine/core/Object.h"

#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

namespace engine {
namespace {
std::uint64_t nextInstanceId = 1;

// The life table's size, and the slots that freed objects gave back, last freed first: a new
// human takes the slots of one that just went, so the table stays as small as the scene.
std::uint32_t stampCount = 0;
std::uint32_t stampCapacity = 0;
std::vector<std::uint32_t>& FreeSlots() {
    static auto* slots = new std::vector<std::uint32_t>;  // never freed, as the table
    return *slots;
}
}  // namespace

Object::Object() : instanceId_(nextInstanceId++) {
    std::vector<std::uint32_t>& free = FreeSlots();
    if (!free.empty()) {
        lifeSlot_ = free.back();
        free.pop_back();
        return;
    }
    if (stampCount == stampCapacity) {
        const std::uint32_t capacity = stampCapacity ? stampCapacity * 2 : 1024;
        auto* grown = static_cast<std::uint32_t*>(std::realloc(stamps_, capacity * sizeof(std::uint32_t)));
        if (!grown) throw std::bad_alloc();
        std::memset(grown + stampCapacity, 0, (capacity - stampCapacity) * sizeof(std::uint32_t));
        stamps_ = grown;
        stampCapacity = capacity;
    }
    lifeSlot_ = stampCount++;
}

Object::~Object() {
    // A new stamp: every reference taken before reads as null, whoever takes the slot next.
    ++stamps_[lifeSlot_];
    FreeSlots().push_back(lifeSlot_);
}

}  // namespace engine
