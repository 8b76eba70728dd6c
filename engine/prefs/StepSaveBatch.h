#pragma once
#include <optional>

#include "engine/core/WorldSystem.h"
#include "engine/prefs/Preferences.h"

namespace engine {

// The saves asked for in one fixed step of a world wait for the step's end and are one
// commit: a crowd dying on a saw is one write, not one per human. A pause folds the store's
// log in: the player is not looking then, so the sync costs no frame.
class StepSaveBatch final : public WorldSystem {
public:
    explicit StepSaveBatch(World& world);

    // Called by a save: the current world holds the saves of each of its fixed steps from now
    // on, this one included.
    static void HoldSavesOfCurrentStep();

    void FixedStepBegin() override { batch_.emplace(); }
    void FixedStepEnd() override { batch_.reset(); }
    void Paused(bool paused) override;

private:
    std::optional<Preferences::SaveBatch> batch_;
};

}  // namespace engine
