/*
 * Reaches the player's profile through the PlayerDataManager instance and reads or writes the
 * crowd count on it. The lookup is repeated on each call and nothing is kept here; without a
 * profile the writes do nothing.
 */
#include "game/controller/RunProfile.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "game/manager/PlayerDataManager.h"

namespace Vantrel::Controller::RunProfile {

Model::Player* Get() {
    Manager::PlayerDataManager* manager = Manager::PlayerDataManager::Instance();
    Model::Player* player = manager ? manager->Player() : nullptr;
    if (!player) engine::Log::Error("the scene has no PlayerDataManager with a Player profile");
    return player;
}

std::int32_t CrowdCount() {
    Model::Player* player = Get();
    return player ? player->CurrentOwnDiskCount() : 0;
}

void SetCrowdCount(std::int32_t value) {
    if (Model::Player* player = Get()) player->SetCurrentOwnDiskCount(value);
}

void LowerCrowdCount() {
    // The clamp keeps a count of 0 at 0 instead of writing -1.
    if (Model::Player* player = Get()) player->SetCurrentOwnDiskCount(std::max(player->CurrentOwnDiskCount() - 1, 0));
}

}  // namespace Vantrel::Controller::RunProfile
