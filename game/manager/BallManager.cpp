/*
 * Looks the ball level up through the player data singleton on each call and keeps no copy,
 * logging an error whenever it must fall back.
 */
#include "game/manager/BallManager.h"

#include "engine/core/Log.h"
#include "game/manager/PlayerDataManager.h"

namespace Vantrel::Manager {

std::int32_t BallManager::GetBallPower() const {
    PlayerDataManager* data = PlayerDataManager::Instance();
    if (!data || !data->Player()) {
        engine::Log::Error("ball power: no PlayerDataManager with a player profile in the scene; using level 1");
        return 1;
    }
    return data->Player()->LevelBall();
}

}  // namespace Vantrel::Manager
