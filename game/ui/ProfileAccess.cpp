/*
 * Looks up the profile through the data manager on each call; a missing manager and a manager
 * without a player both end in the logged error and null.
 */
#include "game/ui/ProfileAccess.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "game/manager/PlayerDataManager.h"

namespace Vantrel::UI {

Model::Player* CurrentPlayer(const engine::Component& asker) {
    Manager::PlayerDataManager* manager = Manager::PlayerDataManager::Instance();
    Model::Player* player = manager ? manager->Player() : nullptr;
    if (!player)
        engine::Log::Error("\"" + asker.GetSceneObject().GetName() + "\" finds no player profile in the scene");
    return player;
}

}  // namespace Vantrel::UI
