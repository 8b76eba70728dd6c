#pragma once
#include <cstdint>

#include "engine/anim/ParticleEffect.h"
#include "engine/core/Component.h"
#include "engine/core/Sequence.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/scene/Fields.h"
#include "engine/ui/RichText.h"

namespace Vantrel::Controller {

class PlayerController;

// A breakable gate floor across the course, tagged "Gate": every human that strikes it takes
// one hit point; at none left it breaks and the player falls on. Gates under an object tagged
// "GoalParent" are the bonus gates of the goal area.
class GateController : public engine::Component {
public:
    static constexpr float SINK_PER_HIT = -0.1f;  // local y
    static constexpr float SINK_TIME = 0.1f;
    static constexpr double DESTROY_GATE_SECONDS = 2.0;
    // The most hit points a stage may give a gate: far more than any crowd strikes it with.
    static constexpr std::int32_t MAX_GATE_HP = 1'000'000;

    // The mass a hit adds to the central block, by the block's mass before the hit.
    static float MassAddedPerHit(float mass);

    // Set in the stage.
    engine::Ref<engine::PhysicsBody> CenterCubeRigidBody;  // grows heavier with every hit
    engine::Ref<engine::RichText> HpText;
    engine::Ref<engine::SceneObject> HpTextGameObject;     // hidden when the gate breaks
    engine::Ref<engine::SceneObject> GateGameObject;       // sinks a little with every hit
    engine::Ref<engine::SceneObject> GatePartsGameObject;  // destroyed when the gate breaks
    engine::Ref<engine::ParticleEffect> BreakedEffect;
    engine::Ref<engine::ParticleEffect> BreakedEffect2;
    std::int32_t gateHP = 0;  // hit points left

    bool isBreaked = false;
    bool forAfterGoal = false;  // a bonus gate of the goal area

    GateController();

    // Breaks the gate without a strike (the crowd has passed it by); counts no bonus.
    void Break();

    static void Fields(engine::FieldList<GateController>& f) {
        f.Add("CenterCubeRigidBody", &GateController::CenterCubeRigidBody);
        f.Add("HpText", &GateController::HpText);
        f.Add("HpTextGameObject", &GateController::HpTextGameObject);
        f.Add("GateGameObject", &GateController::GateGameObject);
        f.Add("GatePartsGameObject", &GateController::GatePartsGameObject);
        f.Add("BreakedEffect", &GateController::BreakedEffect);
        f.Add("BreakedEffect2", &GateController::BreakedEffect2);
        f.Add("gateHP", &GateController::gateHP, engine::Range<std::int32_t>{1, MAX_GATE_HP});
    }

private:
    void OnStart() override;
    void OnTriggerBegin(engine::Collider& other) override;

    void HitFallHuman();
    engine::Sequence DestroyGate();

    engine::Ref<PlayerController> playerController;
};

}  // namespace Vantrel::Controller
