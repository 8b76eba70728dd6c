#pragma once
#include <cstdint>
#include <vector>

namespace engine {

class Component;

// The components each per-step hook is called on, in the order they were added to the world.
// A component joins the lists when it starts, so the many that never start (on objects kept
// inactive: pooled effects, closed dialogs) cost the walks nothing. It leaves a list once the
// base version of that hook is reached, when it rests (the update list) or when it goes.
class HookLists {
public:
    enum Hook { FixedStep, Update, AfterUpdate };

    // Gives a component added to the world its place in the lists.
    void Number(Component& component);
    // At its start: into every list, at its place.
    void Join(Component& component);
    // Woken from a rest: back into the update list, after those already in it.
    void Rejoin(Component& component);
    // Calls the hook on the live components of its list; hooks may add components to the world.
    void Run(Hook hook);
    // Drops the components on their way out.
    void DropDestroyed();

private:
    using Order = std::uint64_t Component::*;
    // A list is sorted by its order: the place given when added, or for the update list the
    // place given when rejoined.
    static void Insert(std::vector<Component*>& list, Order order, Component& component);

    std::vector<Component*> lists_[3];
    std::uint64_t lastOrder_ = 0;
};

}  // namespace engine
