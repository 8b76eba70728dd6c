/*
 * Finds the run controller at start and, after a level-up, informs the tutorial and has the
 * controller show the starting humans.
 */
#include "game/ui/ButtonUpgradePower.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/controller/PlayerController.h"
#include "game/manager/TutorialManager.h"

namespace Vantrel::UI {

void ButtonUpgradePower::OnStart() {
    engine::SceneObject* player = engine::FindWithTag("Player");
    // A missing controller is only logged; AfterLevelup then still tells the tutorial and skips
    // the humans.
    playerController = player ? player->GetComponent<Controller::PlayerController>() : nullptr;
    if (!playerController)
        engine::Log::Error("the power button finds no run controller on an object tagged \"Player\"");
}

void ButtonUpgradePower::AfterLevelup() {
    Manager::TutorialManager::PowerLevelledUp();
    if (playerController) playerController->ShowInitialFallHumans();
}

}  // namespace Vantrel::UI
