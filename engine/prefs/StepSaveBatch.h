#pragma once
#include <optional>

#include "engine/core/WorldSystem.h"
#include "engine/prefs/Preferences.h"

namespace engine {

// The saves asked for in one fixed step of a world wait for the step's end and are one
// commit: a crowd dying on a saw is one write, not one per human.
class StepSaveBatch final : public WorldSystem {
public:
    explicit StepSaveBatch(World& world);

    // Called by a save: inside a fixed step of the current world, that world holds the saves
    // of this step and of every step after it.
    static void HoldSavesOfCurrentStep();

    void FixedStepBegin() override { batch_.emplace(); }
    void FixedStepEnd() override { batch_.reset(); }

private:
    std::optional<Preferences::SaveBatch> batch_;
};

}  // namespace engine
