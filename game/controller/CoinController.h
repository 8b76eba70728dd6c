#pragma once
#include "engine/core/Component.h"
#include "engine/scene/Fields.h"

namespace Vantrel::Controller {
class PlayerController;
}

// A coin on the course; the player object picks it up and the run counts it.
class CoinController : public engine::Component {
public:
    static constexpr float COIN_SPIN_PER_FRAME = -1.0f;  // degrees about the coin's own y axis

    bool isCorrected = false;
    engine::Ref<engine::SceneObject> CoinObject;  // the visible coin, set in the stage

    // Collects the coin; a second call does nothing.
    void Corrected();

    static void Fields(engine::FieldList<CoinController>& f) { f.Add("CoinObject", &CoinController::CoinObject); }

private:
    void OnStart() override;
    void OnUpdate() override;
    void OnTriggerBegin(engine::Collider& other) override;

    engine::Ref<Vantrel::Controller::PlayerController> playerController;
};
