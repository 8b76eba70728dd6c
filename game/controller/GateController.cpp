/*
 * Lets the crowd break a floor hit point by hit point. OnStart works out whether the gate is a
 * bonus gate and sets its label. Each "FallHuman" contact then goes through HitFallHuman, which
 * either weakens the gate or, at zero hit points, calls Break, and Break starts the DestroyGate
 * sequence. The isBreaked flag is shared by both ways of breaking, by a strike or by a direct call
 * to Break, so the effects play once.
 */
#include "game/controller/GateController.h"

#include <limits>
#include <string>

#include "engine/anim/ParticleEffect.h"
#include "engine/anim/Tween.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/ui/RichText.h"
#include "game/controller/PlayerController.h"
#include "game/services/GameSound.h"
#include "game/util/AppUtil.h"
#include "game/util/Saturating.h"

namespace Vantrel::Controller {
namespace {
struct MassStep {
    float below;  // applies to a block lighter than this
    float added;
};
// Rows must stay in rising order of `below`, because the first match wins.
constexpr MassStep MASS_STEPS[] = {
    {3.0f, 0.6f},
    {10.0f, 0.4f},
    {std::numeric_limits<float>::infinity(), 0.2f},
};

void Play(const engine::Ref<engine::ParticleEffect>& effect) {
    if (effect) effect->Play();
}

// Looks exactly two levels up: the tag must be on the gate's grandparent, and a gate with fewer
// ancestors counts as an ordinary one.
bool BelongsToGoalArea(const engine::SceneObject& gate) {
    const engine::Transform* parent = gate.GetTransform().GetParent();
    const engine::Transform* grandParent = parent ? parent->GetParent() : nullptr;
    return grandParent && grandParent->GetSceneObject().CompareTag("GoalParent");
}
}  // namespace

GateController::GateController() {
    RegisterSequence("DestroyGate", [this] { return DestroyGate(); });
}

// A block of mass 2.9 gains 0.6 and becomes 3.5, so the next hit adds only 0.4.
float GateController::MassAddedPerHit(float mass) {
    for (const MassStep& step : MASS_STEPS)
        if (mass < step.below) return step.added;
    return MASS_STEPS[std::size(MASS_STEPS) - 1].added;
}

void GateController::OnStart() {
    if (BelongsToGoalArea(GetSceneObject())) forAfterGoal = true;
    if (HpText) HpText->text = (forAfterGoal ? "x" : "") + std::to_string(gateHP);
    isBreaked = false;
    engine::SceneObject* player = engine::FindWithTag("Player");
    playerController = player ? player->GetComponent<PlayerController>() : nullptr;
    if (!playerController) engine::Log::Error("GateController: no PlayerController on an object tagged \"Player\"");
}

void GateController::OnTriggerBegin(engine::Collider& other) {
    if (other.GetSceneObject().CompareTag("FallHuman"))
        HitFallHuman();
    else if (other.GetSceneObject().CompareTag("Player") && !isBreaked)
        Sound::GameSound::FloorHit();
    else
        engine::Log::Info("GateController: contact with \"" + other.GetSceneObject().GetTag() + "\" ignored");
}

void GateController::HitFallHuman() {
    // A broken gate goes on counting the humans that still strike it.
    gateHP = Util::SaturatingSubtract(gateHP, 1);
    // With 3 hit points a strike leaves 2 and only weakens the gate; with 1 it leaves 0 and falls
    // through to the break.
    if (gateHP >= 1) {
        if (!forAfterGoal && HpText) HpText->text = std::to_string(gateHP);
        if (CenterCubeRigidBody) {
            const float mass = CenterCubeRigidBody->mass;
            CenterCubeRigidBody->mass = mass + MassAddedPerHit(mass);
        }
        if (GateGameObject)
            engine::Tween::MoveLocalY(GateGameObject->GetTransform(), SINK_PER_HIT, SINK_TIME).SetRelative();
        return;
    }
    if (isBreaked) return;
    Break();
    // Only a strike after the goal is reached gets here, so gates opened through Break alone earn
    // no bonus.
    if (AppUtil::IS_GOALED && playerController) ++playerController->BreakedGoalGateCounteInLevel;
}

void GateController::Break() {
    if (isBreaked) return;
    // Set before the sequence starts, so a second call returns early.
    isBreaked = true;
    StartSequence("DestroyGate");
}

engine::Sequence GateController::DestroyGate() {
    Play(BreakedEffect);
    Play(BreakedEffect2);
    Sound::GameSound::GateBroken(forAfterGoal);
    if (HpTextGameObject) HpTextGameObject->SetActive(false);
    engine::Destroy(GatePartsGameObject);
    co_await engine::Seconds(DESTROY_GATE_SECONDS);
}

}  // namespace Vantrel::Controller
