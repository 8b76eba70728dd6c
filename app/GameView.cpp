#include "app/GameView.h"

#include <string_view>

#include "engine/core/World.h"
#include "engine/scene/Camera.h"
#include "game/controller/FallHumanController.h"
#include "game/controller/PlayerController.h"
#include "game/manager/DialogManager.h"
#include "game/manager/PlayerDataManager.h"
#include "game/model/Player.h"
#include "game/util/AppUtil.h"

namespace app::GameView {

Vantrel::Controller::PlayerController* Player() {
    engine::SceneObject* player = engine::FindWithTag("Player");
    return player ? player->GetComponent<Vantrel::Controller::PlayerController>() : nullptr;
}

Vantrel::Model::Player* Profile() {
    auto* manager = Vantrel::Manager::PlayerDataManager::Instance();
    return manager ? manager->Player() : nullptr;
}

std::optional<Vantrel::Manager::DialogId> CurrentDialog() {
    auto* dialogs = Vantrel::Manager::DialogManager::Instance();
    if (!dialogs || dialogs->GetDialogCount() == 0) return std::nullopt;
    return dialogs->GetCurrentDialogId();
}

int LivingHumans() {
    int living = 0;
    for (engine::SceneObject* human : engine::FindObjectsWithTag("FallHuman"))
        if (auto* controller = human->GetComponent<Vantrel::Controller::FallHumanController>(); controller && !controller->isHit)
            ++living;
    return living;
}

std::string StageName() {
    auto* player = Player();
    if (!player || !player->currentStage) return {};
    std::string name = player->currentStage->GetName();
    if (const auto clone = name.find("(Clone)"); clone != std::string::npos) name.erase(clone);
    constexpr std::string_view kPrefix = "Stage_";
    if (name.starts_with(kPrefix)) name.erase(0, kPrefix.size());
    return name;
}

Snapshot Take() {
    Snapshot s;
    s.gameTime = engine::World::Current().GameTime();
    s.gameIsReady = AppUtil::GAME_IS_READY;
    s.isPlaying = AppUtil::IS_PLAYING;
    s.isGoaled = AppUtil::IS_GOALED;
    s.isGameOver = AppUtil::IS_GAMEOVER;
    s.isPlayerWon = AppUtil::IS_PLAYER_WON;
    s.isColidingGate = AppUtil::IS_COLIDING_GATE;
    if (auto* profile = Profile()) s.crowd = profile->CurrentOwnDiskCount();
    s.livingHumans = LivingHumans();
    s.dialog = CurrentDialog();
    if (auto* player = Player()) {
        if (player->ball) s.ballY = player->ball->GetTransform().GetPosition().y;
        if (player->ballRigidBody) s.ballVelocityY = player->ballRigidBody->GetVelocity().y;
        if (player->PlayerGameObject) s.playerX = player->PlayerGameObject->GetTransform().GetLocalPosition().x;
        s.coins = player->CorrectedCoinInLevel;
        s.goalGates = player->BreakedGoalGateCounteInLevel;
    }
    if (auto* camera = engine::Camera::Main()) {
        s.cameraY = camera->GetTransform().GetPosition().y;
        s.fieldOfView = camera->fieldOfView;
    }
    return s;
}

}  // namespace app::GameView
