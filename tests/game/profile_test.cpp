/*
 * Checks that a Player loaded through PlayerDataManager takes its values from the preference
 * store, writes them back encrypted and copes with entries it cannot use. Tests put entries into
 * the store first and then call LoadProfile, since loading is when they are read, moved into range
 * and migrated. LoadSaved does this for one entry and gathers the errors logged meanwhile, while
 * Stored looks beneath the encryption at the raw entry.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Log.h"

#include "engine/prefs/Preferences.h"
#include "game/manager/PlayerDataManager.h"
#include "game/manager/TutorialManager.h"
#include "game/util/EncryptedPlayerPrefs.h"
#include "tests/game/GameFixture.h"

using Vantrel::Manager::PlayerDataManager;
using Vantrel::Model::Player;

class ProfileTest : public GameFixture {
protected:
    // A save case: the value `saved` under `key`, and how the loaded profile reads it.
    struct SavedCase {
        const char* key;
        const char* saved;
        // A plain function pointer, so the lambdas in the case tables cannot capture. The 64-bit
        // result lets one type serve both money and the int levels.
        std::int64_t (*read)(const Player&);
        std::int64_t loaded;
    };

    // A fresh world's profile loaded over a store holding only `c`; the errors it logged.
    const Player& LoadSaved(const SavedCase& c, std::vector<std::string>& errors) {
        FreshWorld();
        // The order counts: the store is replaced first, then the one value is saved, and the
        // profile is loaded last. Saving earlier would put the value into the store that is being
        // dropped.
        engine::Preferences::Install(nullptr);
        EncryptedPlayerPrefs::SaveString(c.key, c.saved);
        // The sink holds a reference to the caller's vector, so it is removed again before
        // returning; a later log line could otherwise reach a vector that is gone.
        engine::Log::SetSink([&errors](engine::Log::Level level, std::string_view line) {
            if (level == engine::Log::Level::Error) errors.emplace_back(line);
        });
        const Player& player = LoadProfile();
        engine::Log::SetSink(nullptr);
        return player;
    }

    // Tests check the result without running a frame, so the values have to be loaded by the time
    // they are first read.
    Player& LoadProfile() {
        engine::SceneObject& object = world->CreateObject("PlayerData");
        Player& player = object.AddComponent<Player>();
        object.AddComponent<PlayerDataManager>().player = &player;
        return player;
    }
    // Keys are stored encrypted too, so the lookup relies on a key encrypting to the same text
    // each time. The result is the raw entry, which the migration test decrypts itself.
    static std::string Stored(const char* key) {
        auto encryptedKey = EncryptedPlayerPrefs::Enc::EncryptString(key);
        return engine::Preferences::Current().GetString(*encryptedKey, "");
    }
};

TEST_F(ProfileTest, FreshStoreGivesFirstStartValuesAndWritesThemEncrypted) {
    Player& player = LoadProfile();
    EXPECT_EQ(player.Money(), 0);
    EXPECT_EQ(player.PlayCount(), 1);
    EXPECT_EQ(player.LevelCount(), 1);
    for (int level :
         {player.LevelBall(), player.LevelPower(), player.LevelHp(), player.LevelSpeed(), player.LevelEarning()})
        EXPECT_EQ(level, 1);
    // No setter has been called, so these entries can have come from loading alone.
    for (const char* key : {"CURRENT_MONEY", "PLAY_COUNT", "LEVEL_COUNT", "BALL_LEVEL", "POWER_LEVEL", "HP_LEVEL",
                            "SPEED_LEVEL", "EARNING_LEVEL"})
        EXPECT_FALSE(Stored(key).empty()) << key;
    EXPECT_EQ(PlayerDataManager::Instance()->Player(), &player);
}

TEST_F(ProfileTest, PlainEntriesOfAnOlderBuildAreLoadedAndMigrated) {
    // Writes go straight to the store under plain keys, past EncryptedPlayerPrefs. Money is put in
    // as text and the levels as integers, and both forms have to be understood.
    auto& store = engine::Preferences::Current();
    store.SetString("CURRENT_MONEY", "1234");
    store.SetInt("LEVEL_COUNT", 7);
    store.SetInt("POWER_LEVEL", 4);
    Player& player = LoadProfile();
    EXPECT_EQ(player.Money(), 1234);
    EXPECT_EQ(player.LevelCount(), 7);
    EXPECT_EQ(player.LevelPower(), 4);
    // The integer 7 comes back as the encrypted text "7" under the encrypted key.
    EXPECT_EQ(EncryptedPlayerPrefs::Enc::DecryptString(Stored("LEVEL_COUNT")), "7");
}

TEST_F(ProfileTest, EqualWriteNotifiesNobodyButStillSaves) {
    Player& player = LoadProfile();
    int notified = 0;
    // The subscription is kept in a variable so that it lasts to the end of the test.
    auto subscription = player.ObservableLevelPower->Subscribe([&](int) { ++notified; });
    EXPECT_EQ(notified, 1);  // the current value on subscribing
    // Removing the entry makes the next save visible. The level is 1 already, so SetLevelPower(1)
    // changes nothing and notifies nobody, yet the entry has to return.
    engine::Preferences::Current().DeleteKey(*EncryptedPlayerPrefs::Enc::EncryptString("POWER_LEVEL"));
    player.SetLevelPower(1);
    EXPECT_EQ(notified, 1);
    EXPECT_FALSE(Stored("POWER_LEVEL").empty());
    player.SetLevelPower(2);
    EXPECT_EQ(notified, 2);
}

TEST_F(ProfileTest, ASubscriberThatWritesAgainHasItsValueSaved) {
    Player& player = LoadProfile();
    // Subscribing calls this with 0, which does nothing. SetMoney(10) calls it with 10, and it
    // sets 25 from inside that call; the nested call with 25 does not match, so the recursion
    // ends. A save of 10 by the outer call after that would bring back the older value.
    auto subscription = player.ObservableMoney->Subscribe([&](std::int64_t money) {
        if (money == 10) player.SetMoney(25);
    });
    player.SetMoney(10);
    EXPECT_EQ(player.Money(), 25);
    EXPECT_EQ(EncryptedPlayerPrefs::LoadString("CURRENT_MONEY", "0"), "25");
}

TEST_F(ProfileTest, AnUnreadableSavedValueReadsAsItsDefaultWithOneLogLineNamingItsKey) {
    // "1e3" and "0x10" show that exponents and hexadecimal are not read, and "12 34" that a number
    // followed by more text is refused whole. 99999999999 is above 2147483647, the largest 32-bit
    // int, so it counts as unreadable and gives 1 rather than the upper limit.
    const SavedCase cases[] = {
        {"CURRENT_MONEY", "lots", [](const Player& p) -> std::int64_t { return p.Money(); }, 0},
        {"CURRENT_MONEY", "1e3", [](const Player& p) -> std::int64_t { return p.Money(); }, 0},
        {"LEVEL_COUNT", "0x10", [](const Player& p) -> std::int64_t { return p.LevelCount(); }, 1},
        {"POWER_LEVEL", "abc", [](const Player& p) -> std::int64_t { return p.LevelPower(); }, 1},
        {"PLAY_COUNT", "12 34", [](const Player& p) -> std::int64_t { return p.PlayCount(); }, 1},
        {"SPEED_LEVEL", "99999999999", [](const Player& p) -> std::int64_t { return p.LevelSpeed(); }, 1},
    };
    for (const SavedCase& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + c.saved);
        std::vector<std::string> errors;
        EXPECT_EQ(c.read(LoadSaved(c, errors)), c.loaded);
        ASSERT_EQ(errors.size(), 1u);
        // The value stands in quotes here, as in CURRENT_MONEY "lots". A readable value outside
        // its range is logged without quotes, which keeps the two kinds of line apart.
        EXPECT_NE(errors[0].find(std::string(c.key) + " \"" + c.saved + "\""), std::string::npos) << errors[0];
    }
}

TEST_F(ProfileTest, TutorialStagesReadTheirFlags) {
    // No profile is loaded in this test: the flags come straight from the store. A changed entry
    // shows at the next call, so the answers are not kept from the first one.
    EXPECT_TRUE(Vantrel::Manager::TutorialManager::IsFirstPlay());
    EXPECT_FALSE(Vantrel::Manager::TutorialManager::IsSecondPlay());
    EXPECT_TRUE(Vantrel::Manager::TutorialManager::IsFirstLevelupPower());
    EncryptedPlayerPrefs::SaveString("IS_FIRST_PLAY", "False");
    EncryptedPlayerPrefs::SaveString("IS_SECOND_PLAY", "True");
    EXPECT_FALSE(Vantrel::Manager::TutorialManager::IsFirstPlay());
    EXPECT_TRUE(Vantrel::Manager::TutorialManager::IsSecondPlay());
}

// A tampered or broken save must not freeze the game: every loaded value is moved into the range
// the game plays with, and each move is one line of the log.
TEST_F(ProfileTest, SavedValuesOutsideTheirRangeAreClampedWithOneLogLineEach) {
    // The levels listed here are held between 1 and 999, money has a floor of 0, and both counts
    // have a floor of 1. The two extreme values still fit a 32-bit int, so they are read as
    // numbers and then moved: 2147483647 becomes 999 and -2147483648 becomes 1.
    const SavedCase cases[] = {
        {"POWER_LEVEL", "2147483647", [](const Player& p) -> std::int64_t { return p.LevelPower(); }, 999},
        {"POWER_LEVEL", "-3", [](const Player& p) -> std::int64_t { return p.LevelPower(); }, 1},
        {"HP_LEVEL", "0", [](const Player& p) -> std::int64_t { return p.LevelHp(); }, 1},
        {"EARNING_LEVEL", "5000", [](const Player& p) -> std::int64_t { return p.LevelEarning(); }, 999},
        {"CURRENT_MONEY", "-50", [](const Player& p) -> std::int64_t { return p.Money(); }, 0},
        {"LEVEL_COUNT", "-2147483648", [](const Player& p) -> std::int64_t { return p.LevelCount(); }, 1},
        {"PLAY_COUNT", "0", [](const Player& p) -> std::int64_t { return p.PlayCount(); }, 1},
    };
    for (const SavedCase& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + c.saved);
        std::vector<std::string> errors;
        EXPECT_EQ(c.read(LoadSaved(c, errors)), c.loaded);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(std::string(c.key) + " " + c.saved + " is outside"), std::string::npos) << errors[0];
    }
}
