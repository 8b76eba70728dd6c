/*
 * Looking the system up is enough to start holding saves; with no current world, nothing is held.
 */
#include "engine/prefs/StepSaveBatch.h"

#include "engine/core/World.h"

namespace engine {

StepSaveBatch::StepSaveBatch(World& world) {
    // Created mid-step, it has already missed that step's FixedStepBegin.
    if (world.InFixedStep()) batch_.emplace();
}

void StepSaveBatch::HoldSavesOfCurrentStep() {
    World* world = World::CurrentOrNull();
    if (world) world->GetSystem<StepSaveBatch>();
}

void StepSaveBatch::Paused(bool paused) {
    if (paused) Preferences::Current().Checkpoint();
}

}  // namespace engine
