/*
 * Spins the saw's blade and marks the saw as passed once the player has dropped far enough below
 * it.
 */
#include "game/controller/ChainSawController.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace Vantrel::Controller {

void ChainSawController::OnStart() {
    isPassed = false;
    playerGameObjectTransform = engine::FindWithTag("Player");
    if (!playerGameObjectTransform) engine::Log::Error("ChainSawController: no object tagged \"Player\"");
}

void ChainSawController::OnUpdate() {
    // Comes before the early return, so the blade keeps turning after the saw is passed.
    if (chainsaw) chainsaw->GetTransform().Rotate({BLADE_SPIN_PER_FRAME, 0.0f, 0.0f});
    if (isPassed || !playerGameObjectTransform) return;
    playerGameObjectPositionY = playerGameObjectTransform->GetTransform().GetPosition().y;
    // With the saw at y = 100, the player passes it below y = 85.
    if (playerGameObjectPositionY - GetTransform().GetPosition().y < PASSED_DISTANCE) isPassed = true;
}

}  // namespace Vantrel::Controller
