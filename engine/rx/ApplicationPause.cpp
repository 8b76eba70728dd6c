#include "engine/rx/ApplicationPause.h"

#include "engine/core/World.h"
#include "engine/core/WorldSystem.h"

namespace engine::rx {
namespace {
// Tells the stream of the world's pauses, after every component's OnPause.
class PauseFeed final : public WorldSystem {
public:
    explicit PauseFeed(World&) {}
    void Paused(bool paused) override { ApplicationPause().OnNext(paused); }
};
}  // namespace

Subject<bool>& ApplicationPause() {
    static Subject<bool> pause;
    // Whoever reaches the stream inside a world hears that world's pauses from then on.
    if (World* world = World::CurrentOrNull()) world->GetSystem<PauseFeed>();
    return pause;
}

}  // namespace engine::rx
