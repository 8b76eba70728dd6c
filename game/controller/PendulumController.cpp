/*
 * Swings the hinge from side to side once the player is near. OnUpdate compares heights and starts
 * the first swing a single time; from then on the two sequences start each other by name until
 * isPassed is set.
 */
#include "game/controller/PendulumController.h"

#include "engine/anim/Tween.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/util/AppUtil.h"

namespace Vantrel::Controller {

PendulumController::PendulumController() {
    RegisterSequence("HingeSwingToLeft", [this] { return Swing(-SWING_ANGLE, "HingeSwingToRight"); });
    RegisterSequence("HingeSwingToRight", [this] { return Swing(SWING_ANGLE, "HingeSwingToLeft"); });
}

void PendulumController::OnStart() {
    isPassed = false;
    isStarted = false;
    playerGameObjectTransform = engine::FindWithTag("Player");
    if (!playerGameObjectTransform) engine::Log::Error("PendulumController: no object tagged \"Player\"");
}

void PendulumController::OnUpdate() {
    if (isPassed || !playerGameObjectTransform) return;
    playerGameObjectPositionY = playerGameObjectTransform->GetTransform().GetPosition().y;
    // With the pendulum at y 100, swinging starts below y 180, and below y 85 it counts as passed,
    // the latter only during play.
    const float d = playerGameObjectPositionY - GetTransform().GetPosition().y;
    if (d < PASSED_DISTANCE && AppUtil::IS_PLAYING) {
        isPassed = true;
        return;
    }
    if (d < START_DISTANCE && !isStarted) {
        isStarted = true;
        StartSequence("HingeSwingToLeft");
    }
}

engine::Sequence PendulumController::Swing(float angleZ, const char* next) {
    if (Hinge) {
        const float y = Hinge->GetTransform().GetEulerAngles().y;
        engine::Tween::Rotate(Hinge->GetTransform(), {0.0f, y, angleZ}, swingSpeed).SetEase(engine::Ease::InOutQuad);
    }
    // Waits as long as the turn takes, so the next swing begins where this one ends.
    co_await engine::Seconds(swingSpeed);
    if (!isPassed) StartSequence(next);
}

}  // namespace Vantrel::Controller
