/*
 * Plays the goal's confetti as a chain of named sequences: the player's contact starts the first,
 * and each but the last starts its successor by name after a pause of 0.4 seconds. The pairs thus
 * begin about 0, 0.4, 0.8 and 1.2 seconds after the contact.
 */
#include "game/controller/GoalController.h"

#include "engine/physics/Collider.h"
#include "game/services/GameSound.h"

namespace {
void Play(const engine::Ref<engine::ParticleEffect>& effect) {
    if (effect) effect->Play();
}
}  // namespace

GoalController::GoalController() {
    RegisterSequence("Confetti1", [this] { return Confetti(GoalEffectLeft, GoalEffectRight, "Confetti2"); });
    RegisterSequence("Confetti2", [this] { return Confetti(GoalEffect2Left, GoalEffect2Right, "Confetti3"); });
    RegisterSequence("Confetti3", [this] { return Confetti(GoalEffect3Left, GoalEffect3Right, "Confetti4"); });
    RegisterSequence("Confetti4", [this] { return Confetti(GoalEffect4Left, GoalEffect4Right, ""); });
}

void GoalController::OnTriggerBegin(engine::Collider& other) {
    if (other.GetSceneObject().CompareTag("Player")) StartSequence("Confetti1");
}

engine::Sequence GoalController::Confetti(engine::Ref<engine::ParticleEffect> left,
                                          engine::Ref<engine::ParticleEffect> right, const char* next) {
    Play(left);
    Play(right);
    Vantrel::Sound::GameSound::Confetti();
    co_await engine::Seconds(CONFETTI_INTERVAL);
    // An empty name has the terminator as its first character, which ends the chain.
    if (*next) StartSequence(next);
}
