#pragma once
#include "engine/anim/ParticleEffect.h"
#include "engine/core/Component.h"
#include "engine/core/Sequence.h"
#include "engine/scene/Fields.h"

// Confetti at the goal: four pairs of effects, one pair after the other, when the player enters.
class GoalController : public engine::Component {
public:
    static constexpr double CONFETTI_INTERVAL = 0.4;

    engine::Ref<engine::ParticleEffect> GoalEffectLeft;
    engine::Ref<engine::ParticleEffect> GoalEffectRight;
    engine::Ref<engine::ParticleEffect> GoalEffect2Left;
    engine::Ref<engine::ParticleEffect> GoalEffect2Right;
    engine::Ref<engine::ParticleEffect> GoalEffect3Left;
    engine::Ref<engine::ParticleEffect> GoalEffect3Right;
    engine::Ref<engine::ParticleEffect> GoalEffect4Left;
    engine::Ref<engine::ParticleEffect> GoalEffect4Right;

    GoalController();

    static void Fields(engine::FieldList<GoalController>& f) {
        f.Add("GoalEffectLeft", &GoalController::GoalEffectLeft);
        f.Add("GoalEffectRight", &GoalController::GoalEffectRight);
        f.Add("GoalEffect2Left", &GoalController::GoalEffect2Left);
        f.Add("GoalEffect2Right", &GoalController::GoalEffect2Right);
        f.Add("GoalEffect3Left", &GoalController::GoalEffect3Left);
        f.Add("GoalEffect3Right", &GoalController::GoalEffect3Right);
        f.Add("GoalEffect4Left", &GoalController::GoalEffect4Left);
        f.Add("GoalEffect4Right", &GoalController::GoalEffect4Right);
    }

private:
    void OnTriggerBegin(engine::Collider& other) override;

    // One pair, then the pause before the next; `next` is empty after the last pair.
    engine::Sequence Confetti(engine::Ref<engine::ParticleEffect> left, engine::Ref<engine::ParticleEffect> right,
                              const char* next);
};
