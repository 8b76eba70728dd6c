/*
 * Turns the blade a fixed step on each update and watches the player's height until the saw counts
 * as passed. FallHumanController reads isPassed to decide whether a touch still kills.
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

namespace {
// A frame's turn, worked out once: the rotation Rotate() makes of the same angles.
const glm::quat& BladeSpinPerFrame() {
    static const glm::quat spin = engine::QuatFromEuler({ChainSawController::BLADE_SPIN_PER_FRAME, 0.0f, 0.0f});
    return spin;
}
}  // namespace

void ChainSawController::OnUpdate() {
    if (chainsaw) {
        engine::Transform& blade = chainsaw->GetTransform();
        // Multiplying on the right turns the blade about its own x axis, however it is mounted.
        blade.SetLocalRotation(blade.GetLocalRotation() * BladeSpinPerFrame());
    }
    if (isPassed || !playerGameObjectTransform) return;
    playerGameObjectPositionY = playerGameObjectTransform->GetTransform().GetPosition().y;
    // A player at y 4 and a saw at y 20 differ by -16, which is below -15: passed.
    if (playerGameObjectPositionY - GetTransform().GetPosition().y < PASSED_DISTANCE) isPassed = true;
}

}  // namespace Vantrel::Controller
