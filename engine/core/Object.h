#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>

#include "engine/core/BlockRecycler.h"

namespace engine {

// Base of scene objects and components: an instance id that grows with creation, a slot in
// the table of life stamps that references read, and a life token that longer-lived watchers
// (subscriptions) hold, made when the first one is taken.
class Object {
public:
    // Which slot of the life table an object holds and the stamp it wrote there: alive while
    // the slot still holds it. The table is a few bytes an object, so the lives a crowd's frame
    // asks about sit in a few cache lines instead of one control block each. Objects are made
    // and freed on the main thread only.
    struct Life {
        std::uint32_t slot = 0;
        std::uint32_t stamp = 0;
        bool Alive() const { return stamps_[slot] == stamp; }
    };

    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    static void* operator new(std::size_t size) { return BlockRecycler::Take(size); }
    static void operator delete(void* block, std::size_t size) noexcept { BlockRecycler::Give(block, size); }

    std::uint64_t GetInstanceID() const { return instanceId_; }
    // True from Destroy() until the end of the frame, when the object goes away.
    bool IsDestroyPending() const { return destroyPending_; }

    Life GetLife() const { return {lifeSlot_, stamps_[lifeSlot_]}; }
    std::weak_ptr<const void> LifeToken() const {
        if (!life_) life_ = std::allocate_shared<char>(BlockRecycler::Allocator<char>{}, 0);
        return life_;
    }

protected:
    bool destroyPending_ = false;

private:
    // Never freed: objects kept in statics may go after every other static.
    static inline std::uint32_t* stamps_ = nullptr;

    std::uint32_t lifeSlot_;
    std::uint64_t instanceId_;
    mutable std::shared_ptr<const void> life_;  // most objects are never watched: no allocation for them
};

// A reference that reads as null once its target has been destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : target_(target), life_(target ? target->GetLife() : Object::Life{}) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.Get())) {}

    T* Get() const { return target_ && life_.Alive() ? target_ : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }

private:
    T* target_ = nullptr;
    Object::Life life_;
};

}  // namespace engine
