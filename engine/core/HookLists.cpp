#include "engine/core/HookLists.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/SortedErase.h"

namespace engine {

void HookLists::Number(Component& component) {
    component.addedOrder_ = ++lastOrder_;
    component.updateOrder_ = component.addedOrder_;
}

void HookLists::Join(Component& component) {
    // Not into a walk whose hook its class is known to leave to the base version.
    const std::uint16_t unused = component.unusedHooks_;
    if (!(unused & Component::kFixedStepHook)) Insert(FixedStep, &Component::addedOrder_, component);
    if (!(unused & Component::kUpdateHook)) Insert(Update, &Component::updateOrder_, component);
    if (!(unused & Component::kAfterUpdateHook)) Insert(AfterUpdate, &Component::addedOrder_, component);
}

void HookLists::Rejoin(Component& component, Hook hook) {
    if (hook != Update) {
        Insert(hook, &Component::addedOrder_, component);
        return;
    }
    component.updateOrder_ = ++lastOrder_;
    lists_[Update].push_back(&component);
}

void HookLists::Insert(Hook hook, Order order, Component& component) {
    std::vector<Component*>& list = lists_[hook];
    const std::uint64_t place = component.*order;
    // Most components start in the order they were added: at the end.
    if (list.empty() || list.back()->*order < place) {
        list.push_back(&component);
        return;
    }
    const auto at = std::upper_bound(list.begin(), list.end(), place,
                                     [order](std::uint64_t p, const Component* c) { return p < c->*order; });
    const auto index = static_cast<std::size_t>(at - list.begin());
    list.insert(at, &component);
    if (walking_[hook] != kNotWalking && index <= walking_[hook]) ++walking_[hook];
}

template <HookLists::Hook hook>
void HookLists::Walk() {
    // A component with one of these set leaves the list.
    constexpr auto leaveBits =
        static_cast<std::uint16_t>((Component::kFixedStepHook << hook) | (Component::kFixedStepResting << hook));
    std::vector<Component*>& list = lists_[hook];
    bool leaving = false;
    // Hooks may add components and wake others: walk by index.
    std::size_t& i = walking_[hook];
    for (i = 0; i < list.size(); ++i) {
        Component* c = list[i];
        // Activation follows the object's place in the hierarchy, so the component alone
        // answers whether it is live, without a look at its object.
        if (!c->activated_ || c->IsDestroyPending()) continue;
        if (c->unusedHooks_ & leaveBits) {
            leaving = true;  // came to rest since the last walk
            continue;
        }
        // Called by name, each walk its own: one virtual call, no pointer to a member to unpack.
        if constexpr (hook == FixedStep) c->OnFixedStep();
        if constexpr (hook == Update) c->OnUpdate();
        if constexpr (hook == AfterUpdate) c->OnAfterUpdate();
        leaving = leaving || (c->unusedHooks_ & leaveBits);
    }
    i = kNotWalking;
    if (!leaving) return;
    constexpr auto resting = static_cast<std::uint16_t>(Component::kFixedStepResting << hook);
    constexpr auto unlisted = static_cast<std::uint16_t>(Component::kFixedStepUnlisted << hook);
    std::erase_if(list, [](Component* c) {
        if (!(c->unusedHooks_ & leaveBits)) return false;
        if (c->unusedHooks_ & resting) c->unusedHooks_ |= unlisted;
        return true;
    });
}

void HookLists::Run(Hook hook) {
    switch (hook) {
        case FixedStep: return Walk<FixedStep>();
        case Update: return Walk<Update>();
        case AfterUpdate: return Walk<AfterUpdate>();
    }
}

void HookLists::DropDestroyed(const std::vector<Component*>& gone) {
    const auto added = [](const Component& c) { return c.addedOrder_; };
    EraseSorted(lists_[FixedStep], gone, added);
    EraseSorted(lists_[AfterUpdate], gone, added);
    // Sorted by its own order, and short: most components leave it or rest.
    std::erase_if(lists_[Update], [](const Component* c) { return c->IsDestroyPending(); });
}

}  // namespace engine
