/*
 * Keeps one list of components for each type looked up, filled once from the whole world and then
 * only patched as components come and go.
 */
#include "engine/core/ComponentsByType.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/SortedErase.h"

namespace engine {

void ComponentsByType::Fill(List& list, IsA isA, const std::vector<Component*>& all) {
    list.isA = isA;
    for (Component* c : all)
        if (isA(c)) list.members.push_back(c);
}

void ComponentsByType::Add(Component& component) {
    for (const std::uint16_t type : made_)
        if (lists_[type].isA(&component)) lists_[type].members.push_back(&component);
}

// Call before the components are freed, since isA and the sort key read them. Filtering keeps the
// order of `gone`, so ofType stays sorted too.
void ComponentsByType::DropDestroyed(const std::vector<Component*>& gone) {
    std::vector<Component*> ofType;
    for (const std::uint16_t type : made_) {
        List& list = lists_[type];
        ofType.clear();
        for (Component* c : gone)
            if (list.isA(c)) ofType.push_back(c);
        EraseSorted(list.members, ofType, [](const Component& c) { return c.addedOrder_; });
    }
}

}  // namespace engine
