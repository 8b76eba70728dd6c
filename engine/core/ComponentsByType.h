#pragma once
#include <cstdint>
#include <deque>
#include <vector>

#include "engine/core/ComponentClass.h"

namespace engine {

class Component;

// The components of each type that is looked up by type (a class, a base or an interface), in
// the order they were added to the world. A type's list is made at its first look-up and kept
// as components come and go, so a look-up every frame walks only the matches, however many
// components a crowd makes and drops meanwhile.
class ComponentsByType {
public:
    // Live or not; `all` is every component of the world, for a type looked up the first time.
    template <class T>
    const std::vector<Component*>& Of(const std::vector<Component*>& all) {
        const std::uint16_t type = ComponentClass::IndexOf<T>();
        if (type >= lists_.size()) lists_.resize(type + 1u);
        List& list = lists_[type];
        if (!list.isA) {
            Fill(list, &ComponentClass::IsA<T>, all);
            made_.push_back(type);
        }
        return list.members;
    }
    // A component added to the world joins the lists of its types.
    void Add(Component& component);
    // Drops the components on their way out, sorted by the order they were added in.
    void DropDestroyed(const std::vector<Component*>& gone);

private:
    using IsA = bool (*)(const Component*);
    struct List {
        IsA isA = nullptr;  // null until the type is first looked up
        std::vector<Component*> members;
    };
    static void Fill(List& list, IsA isA, const std::vector<Component*>& all);

    // By the type's number (ComponentClass::IndexOf); a deque, so a list being walked stays where
    // it is when a first look-up of another type makes room.
    std::deque<List> lists_;
    std::vector<std::uint16_t> made_;  // the types looked up so far, whose lists an added component may join
};

}  // namespace engine
