#pragma once
#include "engine/scene/Fields.h"
#include "game/model/Player.h"
#include "game/util/Singleton.h"

namespace Vantrel::Manager {

// Publishes the profile to the rest of the game; survives scene loads.
class PlayerDataManager : public Util::Singleton<PlayerDataManager> {
public:
    engine::Ref<Model::Player> player;

    Model::Player* Player() const { return player.Get(); }

    static void Fields(engine::FieldList<PlayerDataManager>& f) { f.Add("player", &PlayerDataManager::player); }

private:
    void OnCreate() override { KeepSingleInstanceAcrossSceneLoads(); }
};

}  // namespace Vantrel::Manager
