#pragma once
#include <cstdint>
#include <memory>

namespace engine {

// Base of scene objects and components: an instance id that grows with creation,
// and a life token that weak references watch, made when the first one is taken.
class Object {
public:
    Object();
    virtual ~Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    std::uint64_t GetInstanceID() const { return instanceId_; }
    // True from Destroy() until the end of the frame, when the object goes away.
    bool IsDestroyPending() const { return destroyPending_; }

    std::weak_ptr<const void> LifeToken() const {
        if (!life_) life_ = std::make_shared<char>(0);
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
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.Get())) {}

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
