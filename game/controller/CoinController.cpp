/*
 * Spins the visible coin until the player's collider enters the trigger, then counts the coin once
 * and plays its feedback. OnStart looks up the player controller that holds the level's coin
 * count; without one the coin can still be picked up, but nothing is counted.
 */
#include "game/controller/CoinController.h"

#include "engine/anim/ParticleEffect.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/controller/PlayerController.h"
#include "game/services/GameSound.h"

void CoinController::OnStart() {
    isCorrected = false;
    engine::SceneObject* player = engine::FindWithTag("Player");
    playerController = player ? player->GetComponent<Vantrel::Controller::PlayerController>() : nullptr;
    if (!playerController) engine::Log::Error("CoinController: no PlayerController on an object tagged \"Player\"");
}

namespace {
// A frame's turn, worked out once: the rotation Rotate() makes of the same angles.
const glm::quat& CoinSpinPerFrame() {
    static const glm::quat spin = engine::QuatFromEuler({0.0f, CoinController::COIN_SPIN_PER_FRAME, 0.0f});
    return spin;
}
}  // namespace

void CoinController::OnUpdate() {
    // A collected coin has nothing more to do.
    if (isCorrected) {
        // Collecting leaves updates on, so the first update after it switches them off here.
        SetUpdating(false);
        return;
    }
    if (!CoinObject) return;
    engine::Transform& coin = CoinObject->GetTransform();
    coin.SetLocalRotation(coin.GetLocalRotation() * CoinSpinPerFrame());
}

void CoinController::OnTriggerBegin(engine::Collider& other) {
    if (other.GetSceneObject().CompareTag("Player")) Corrected();
}

void CoinController::Corrected() {
    if (isCorrected) return;
    // Set before the effects below, so that another trigger contact cannot count the same coin
    // twice.
    isCorrected = true;
    // Hides CoinObject alone; the particle effect is looked up on this component's own object.
    if (CoinObject) CoinObject->SetActive(false);
    if (playerController) {
        ++playerController->CorrectedCoinInLevel;
        playerController->Vibrate();
    }
    if (auto* effect = GetComponent<engine::ParticleEffect>()) effect->Play();
    Vantrel::Sound::GameSound::CoinPicked();
}
