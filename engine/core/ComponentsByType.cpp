#include "engine/core/ComponentsByType.h"

#include <algorithm>

#include "engine/core/Component.h"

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

void ComponentsByType::DropDestroyed() {
    for (const std::uint16_t type : made_)
        std::erase_if(lists_[type].members, [](const Component* c) { return c->IsDestroyPending(); });
}

}  // namespace engine
