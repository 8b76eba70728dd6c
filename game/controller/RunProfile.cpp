/*
 * Looks up the profile afresh on each call; a missing manager and a manager without a Player both
 * end in one logged error.
 */
#include "game/controller/RunProfile.h"

#include "engine/core/Log.h"
#include "game/manager/PlayerDataManager.h"

namespace Vantrel::Controller::RunProfile {

Model::Player* Get() {
    Manager::PlayerDataManager* manager = Manager::PlayerDataManager::Instance();
    Model::Player* player = manager ? manager->Player() : nullptr;
    if (!player) engine::Log::Error("the scene has no PlayerDataManager with a Player profile");
    return player;
}

}  // namespace Vantrel::Controller::RunProfile
