#include "engine/core/HookLists.h"

#include <algorithm>

#include "engine/core/Component.h"

namespace engine {

void HookLists::Number(Component& component) {
    component.addedOrder_ = ++lastOrder_;
    component.updateOrder_ = component.addedOrder_;
}

void HookLists::Join(Component& component) {
    Insert(lists_[FixedStep], &Component::addedOrder_, component);
    Insert(lists_[Update], &Component::updateOrder_, component);
    Insert(lists_[AfterUpdate], &Component::addedOrder_, component);
}

void HookLists::Rejoin(Component& component) {
    component.updateOrder_ = ++lastOrder_;
    lists_[Update].push_back(&component);
}

void HookLists::Insert(std::vector<Component*>& list, Order order, Component& component) {
    const std::uint64_t place = component.*order;
    // Most components start in the order they were added: at the end.
    if (list.empty() || list.back()->*order < place) {
        list.push_back(&component);
        return;
    }
    const auto at = std::upper_bound(list.begin(), list.end(), place,
                                     [order](std::uint64_t p, const Component* c) { return p < c->*order; });
    list.insert(at, &component);
}

void HookLists::Run(Hook hook) {
    struct HookCall {
        void (Component::*hook)();
        std::uint8_t leaveBits;  // a component with one of them set leaves the list
    };
    static constexpr HookCall kCalls[] = {
        {&Component::OnFixedStep, Component::kFixedStepHook},
        {&Component::OnUpdate, Component::kUpdateHook | Component::kUpdateResting},
        {&Component::OnAfterUpdate, Component::kAfterUpdateHook},
    };
    std::vector<Component*>& list = lists_[hook];
    const HookCall call = kCalls[hook];
    bool leaving = false;
    // Hooks may add components: walk by index.
    for (std::size_t i = 0; i < list.size(); ++i) {
        Component* c = list[i];
        // Activation follows the object's place in the hierarchy, so the component alone
        // answers whether it is live, without a look at its object.
        if (!c->activated_ || c->IsDestroyPending()) continue;
        if (c->unusedHooks_ & call.leaveBits) {
            leaving = true;  // came to rest since the last walk
            continue;
        }
        (c->*call.hook)();
        leaving = leaving || (c->unusedHooks_ & call.leaveBits);
    }
    if (!leaving) return;
    std::erase_if(list, [call](Component* c) {
        if (!(c->unusedHooks_ & call.leaveBits)) return false;
        if (call.leaveBits & Component::kUpdateResting) c->unusedHooks_ |= Component::kUpdateUnlisted;
        return true;
    });
}

void HookLists::DropDestroyed() {
    for (auto& list : lists_) std::erase_if(list, [](const Component* c) { return c->IsDestroyPending(); });
}

}  // namespace engine
