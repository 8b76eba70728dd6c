/*
 * Checks that MoneyManager's static amounts outlive a pause and a scene load, and that pausing
 * writes the moment to the preferences.
 */
#include <gtest/gtest.h>

#include "engine/scene/SceneLoading.h"
#include "game/manager/MoneyManager.h"
#include "game/util/EncryptedPlayerPrefs.h"
#include "tests/game/GameFixture.h"

using Vantrel::Manager::MoneyManager;

class MoneyManagerTest : public GameFixture {};

TEST_F(MoneyManagerTest, APauseKeepsTheWaitingRewardAndRecordsTheMoment) {
    world->CreateObject("Money").AddComponent<MoneyManager>();
    Frames(1);
    MoneyManager::offlineRewardMoney = 500;
    world->SetPaused(true);
    // The checks wait for a frame to run with the paused flag set.
    Frames(1);
    EXPECT_EQ(MoneyManager::offlineRewardMoney, 500);
    const std::string first = EncryptedPlayerPrefs::LoadString("PAUSE_TIME", "");
    // The text depends on the running clock, so its length of 19 characters is compared instead.
    EXPECT_EQ(first.size(), std::string("MM/dd/yyyy HH:mm:ss").size());
    world->SetPaused(false);
    Frames(1);
    world->SetPaused(true);
    Frames(1);
    EXPECT_FALSE(EncryptedPlayerPrefs::LoadString("PAUSE_TIME", "").empty());
}

TEST_F(MoneyManagerTest, TheRunMoneyIsKeptAcrossSceneLoads) {
    MoneyManager::blockDestroyMoney = 42;
    engine::LoadSceneNow(*world, "MainScene");
    EXPECT_EQ(MoneyManager::blockDestroyMoney, 42);
}
