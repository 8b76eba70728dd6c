#pragma once
#include <cstdint>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

// A small number for each component class, stamped on every component made through
// MakeComponent, so "is this a T?" is asked of a class once instead of a dynamic_cast for every
// component looked at: a crowd's frames look through thousands of components by type.
class ComponentClass {
public:
    template <class T>
    static std::uint16_t IndexOf() {
        static const std::uint16_t index = Next();
        return index;
    }

    // Whether `component` (not null) is a T: a class it derives from, or an interface it has.
    template <class T>
    static bool IsA(const Component* component) {
        using Type = std::remove_cv_t<T>;
        if constexpr (std::is_base_of_v<Type, Component>) return true;  // every component is one
        const std::uint16_t index = component->classIndex_;
        if (index == 0) return dynamic_cast<const Type*>(component) != nullptr;
        // By class index: -1 until the first component of that class is asked about. Look-ups
        // run on the main thread only.
        static std::vector<std::int8_t> answers;
        if (index >= answers.size()) answers.resize(index + 1u, -1);
        std::int8_t& answer = answers[index];
        if (answer < 0) answer = dynamic_cast<const Type*>(component) != nullptr ? 1 : 0;
        return answer == 1;
    }

    // `component` as a T, or null.
    template <class T>
    static T* As(Component* component) {
        if (!component || !IsA<T>(component)) return nullptr;
        if constexpr (std::is_base_of_v<Component, std::remove_cv_t<T>>)
            return static_cast<T*>(component);
        else
            return dynamic_cast<T*>(component);
    }

    // A component made by MakeComponent starts knowing the per-step hooks and events that its
    // class leaves to the base version (every class's override either always or never reaches
    // the base), so it never joins walks it has nothing to do in.
    template <class T>
    static void Stamp(T& component) {
        component.classIndex_ = IndexOf<T>();
        component.unusedHooks_ |= UnusedHooks(component.classIndex_);
    }
    // A component of class `index` (0: made without MakeComponent, learns alone) reached the base
    // version of `hook`.
    static void NoteUnused(std::uint16_t index, std::uint16_t hook);

private:
    static std::uint16_t Next();
    static std::uint16_t UnusedHooks(std::uint16_t index);
    static std::vector<std::uint16_t>& UnusedByClass();
};

// A new component of class T, stamped with its class.
template <class T, class... Args>
std::unique_ptr<T> MakeComponent(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    ComponentClass::Stamp(*component);
    return component;
}

}  // namespace engine
