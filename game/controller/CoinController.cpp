/*
 * Spins a coin until the player object touches it, then hides it, counts it on the player
 * controller and plays the pick-up feedback. The controller is looked up once at start, and
 * isCorrected ends both the spin and further pick-ups.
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

void CoinController::OnUpdate() {
    if (!isCorrected && CoinObject) CoinObject->GetTransform().Rotate({0.0f, COIN_SPIN_PER_FRAME, 0.0f});
}

void CoinController::OnTriggerBegin(engine::Collider& other) {
    // Objects with another tag pass through and leave the coin in place.
    if (other.GetSceneObject().CompareTag("Player")) Corrected();
}

void CoinController::Corrected() {
    if (isCorrected) return;
    isCorrected = true;
    if (CoinObject) CoinObject->SetActive(false);
    // Without a controller the coin still disappears with its effect and sound, but is not
    // counted.
    if (playerController) {
        ++playerController->CorrectedCoinInLevel;
        playerController->Vibrate();
    }
    if (auto* effect = GetComponent<engine::ParticleEffect>()) effect->Play();
    Vantrel::Sound::GameSound::CoinPicked();
}
