#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Paths.h"
#include "engine/core/World.h"
#include "engine/prefs/Preferences.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneLoading.h"
#include "engine/services/Services.h"
#include "game/GameComponents.h"
#include "game/manager/MoneyManager.h"
#include "game/util/AppUtil.h"
#include "game/util/EncryptedPlayerPrefs.h"
#include "game/util/PrefsSettings.h"

namespace bench {

// The game scene at `level`, its profile in a preference file of `folder`, after its first
// frame: the world a player's start makes. Null when the scene does not load.
inline std::unique_ptr<engine::World> StartGameScene(const std::filesystem::path& folder, int level,
                                                     float firstFrameSeconds) {
    Vantrel::Util::PrefsSettings::Install({"BenchPassPhrase12345", "BenchSaltValue123456"});
    engine::Preferences::Install(engine::Preferences::Open(folder / "prefs.sqlite3"));
    engine::Services::InstallRecordingBackends();
    AppUtil::ResetFlags();
    Vantrel::Manager::MoneyManager::blockDestroyMoney = 0;
    Vantrel::RegisterGameComponents();
    engine::Paths::SetAssetsFolder(GATEFALL_ASSETS_DIR);
    engine::Resources::ClearCache();
    EncryptedPlayerPrefs::SaveString("LEVEL_COUNT", std::to_string(level));
    auto world = std::make_unique<engine::World>();
    if (!engine::LoadSceneNow(*world, "MainScene")) return nullptr;
    world->Frame(firstFrameSeconds);
    return world;
}

}  // namespace bench
