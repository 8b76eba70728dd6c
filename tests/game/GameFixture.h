#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Clock.h"
#include "engine/core/World.h"
#include "engine/prefs/Preferences.h"
#include "engine/services/Services.h"
#include "game/manager/MoneyManager.h"
#include "game/services/Localize.h"
#include "game/services/NotificationFactory.h"
#include "game/util/AppUtil.h"
#include "game/util/Datas.h"

// A fresh game for each test: an empty in-memory store, recording services, start-up flags,
// empty money counters, no parameter table read yet, the system clock, and a world on the 1/60 s
// headless clock.
class GameFixture : public testing::Test {
protected:
    GameFixture() {
        engine::Preferences::Install(engine::Preferences::Open(""));
        engine::Services::InstallRecordingBackends();
        engine::Clock::Set({});
        AppUtil::ResetFlags();
        Vantrel::Manager::MoneyManager::blockDestroyMoney = 0;
        Vantrel::Manager::MoneyManager::offlineRewardMoney = 0;
        Vantrel::Util::Parameter::Datas::Reset();
        Localize::Reset();
        CommonLibrary::NotificationFactory::Reset();
        world = std::make_unique<engine::World>();
    }
    ~GameFixture() override {
        world.reset();
        engine::Clock::Set({});
    }

    // A new world for the next case of a table, with the start-up flags: the last case's world
    // goes first, so two worlds are never current together.
    void FreshWorld() {
        world.reset();
        AppUtil::ResetFlags();
        world = std::make_unique<engine::World>();
    }

    void Frames(int count, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < count; ++i) world->Frame(dt);
    }

    std::unique_ptr<engine::World> world;
};
