#pragma once
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

class btDispatcher;

namespace engine {

class Collider;

// Turns each step's touching collider pairs into begin/continue/end events. The pairs of a
// step are read once from Bullet's contact manifolds, sorted by key and compared with the
// previous step's, so events come in the same order on every run: trigger pairs first, then
// solid pairs, each by key.
class ContactTracker {
public:
    // The collider left the simulation: its pairs go without an end event.
    void Retire(std::uint32_t simId) { retired_.push_back(simId); }
    // Reads the pairs touching after a step and delivers what changed.
    void Update(btDispatcher& dispatcher);

private:
    struct Pair {
        std::uint64_t key;  // lower id, higher id, trigger bit
        Collider* a;        // the lower id
        Collider* b;
        glm::vec3 point;
        glm::vec3 normal;  // from b towards a
        std::uint32_t IdA() const { return static_cast<std::uint32_t>(key >> 33); }
        std::uint32_t IdB() const { return static_cast<std::uint32_t>(key >> 1); }
        bool IsTrigger() const { return key & 1u; }
    };
    enum class Event { Begin, Continue, End };

    void Gather(btDispatcher& dispatcher);
    // Begins, continues and ends of the trigger pairs, or of the solid pairs, in key order.
    void DeliverChanges(bool triggers);
    void Deliver(const Pair& pair, Event event);
    // Safe only for colliders that were not retired before this step: those may be gone.
    bool InSimulation(const Pair& pair) const;
    bool WasRetired(const Pair& pair) const;

    std::vector<Pair> previous_;
    std::vector<Pair> current_;
    std::vector<std::uint32_t> retired_;
    std::vector<std::uint32_t> retiredBeforeStep_;
};

}  // namespace engine
