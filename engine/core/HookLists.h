#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class Component;

// The components each per-step hook is called on, in the order they were added to the world.
// A component joins the lists when it starts, so the many that never start (on objects kept
// inactive: pooled effects, closed dialogs) cost the walks nothing. It leaves a list once the
// base version of that hook is reached, when it rests or when it goes.
class HookLists {
public:
    enum Hook { FixedStep, Update, AfterUpdate };

    // Gives a component added to the world its place in the lists.
    void Number(Component& component);
    // At its start: into every list, at its place.
    void Join(Component& component);
    // Woken from a rest: back into the update list after those already in it, or into the
    // other two at its own place.
    void Rejoin(Component& component, Hook hook);
    // Calls the hook on the live components of its list; hooks may add components to the world
    // and wake others.
    void Run(Hook hook);
    // Drops the components on their way out, sorted by the order they were added in.
    void DropDestroyed(const std::vector<Component*>& gone);

private:
    using Order = std::uint64_t Component::*;
    static constexpr std::size_t kNotWalking = static_cast<std::size_t>(-1);
    template <Hook hook>
    void Walk();
    // A list is sorted by its order: the place given when added, or for the update list the
    // place given when rejoined.
    void Insert(Hook hook, Order order, Component& component);

    std::vector<Component*> lists_[3];
    // The place of the component being called in each list's walk: one put in before it
    // moves it on, so that the walk neither calls it twice nor skips the next.
    std::size_t walking_[3] = {kNotWalking, kNotWalking, kNotWalking};
    std::uint64_t lastOrder_ = 0;
};

}  // namespace engine
