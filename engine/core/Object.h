#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>

#include "engine/core/BlockRecycler.h"

namespace engine {

// Base of scene objects and components: an instance id that grows with creation,
// and a life token that weak references watch, made when the first one is taken.
class Object {
public:
    Object();
    virtual ~Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    static void* operator new(std::size_t size) { return BlockRecycler::Take(size); }
    static void operator delete(void* block, std::size_t size) noexcept { BlockRecycler::Give(block, size); }

    std::uint64_t GetInstanceID() const { return instanceId_; }
    // True from Destroy() until the end of the frame, when the object goes away.
    bool IsDestroyPending() const { return destroyPending_; }

    std::weak_ptr<const void> LifeToken() const {
        if (!life_) life_ = std::allocate_shared<char>(BlockRecycler::Allocator<char>{}, 0);
        return life_;
    }

protected:
    bool destroyPending_ = false;

private:
    std::uint64_t instanceId_;
    mutable std::shared_ptr<const void> life_;  // most objects are never referenced: no allocation for them
};

// A reference that reads as null once its target has been destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : target_(target), life_(target ? target->LifeToken() : std::weak_ptr<const void>{}) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.Get())) {}

    T* Get() const { return life_.expired() ? nullptr : target_; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }

private:
    T* target_ = nullptr;
    std::weak_ptr<const void> life_;
};

}  // namespace engine
