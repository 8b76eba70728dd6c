/*
 * Runs Localize lookups against small tab-separated tables in a temporary folder, and once against
 * the shipped table. A test sets the device language or the preference first and then calls
 * WriteTable, which clears the resource cache and resets Localize, so the next lookup sees both.
 * Log lines gather in logged for the tests that check errors or silence.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/scene/Resources.h"
#include "engine/services/RecordingSystemInfo.h"
#include "game/services/Localize.h"
#include "game/util/EncryptedPlayerPrefs.h"
#include "tests/game/GameFixture.h"

class LocalizeTest : public GameFixture {
protected:
    LocalizeTest() {
        // The process id keeps test processes running side by side out of each other's folder.
        folder = std::filesystem::temp_directory_path() / ("gatefall-localize-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        engine::Paths::SetAssetsFolder(folder);
        engine::Log::SetSink([this](engine::Log::Level, std::string_view line) { logged.emplace_back(line); });
    }
    ~LocalizeTest() override {
        // The sink captures this, so it has to go before the fixture's members do.
        engine::Log::SetSink(nullptr);
        engine::Paths::SetAssetsFolder({});
        engine::Resources::ClearCache();
        std::filesystem::remove_all(folder);
    }
    void WriteTable(const std::string& text) {
        // The temporary stream closes at the end of this statement, so the file is complete before
        // anything reads it.
        std::ofstream(folder / "Localize.tsv", std::ios::binary) << text;
        engine::Resources::ClearCache();
        Localize::Reset();
    }
    void SetDeviceLanguage(const std::string& name) {
        auto info = std::make_unique<engine::RecordingSystemInfo>();
        info->languageName = name;
        engine::Services::InstallSystemInfo(std::move(info));
    }
    std::filesystem::path folder;
    std::vector<std::string> logged;
};

TEST_F(LocalizeTest, DeviceLanguageChoosesTheColumn) {
    const struct {
        const char* device;
        const char* expected;
    } cases[] = {
        {"English", "hello"}, {"Japanese", "konnichiwa"}, {"French", "hello"}, {"ChineseTraditional", "nei hou"}};
    // French has no column in the table and falls back to en.
    for (const auto& c : cases) {
        SetDeviceLanguage(c.device);
        WriteTable("Key\ten\tja\tzh_tw\ngreeting\thello\tkonnichiwa\tnei hou\n");
        EXPECT_EQ(Localize::Instance().Get("greeting"), c.expected) << c.device;
    }
}

TEST_F(LocalizeTest, TheLanguagePreferenceWinsOverTheDevice) {
    SetDeviceLanguage("English");
    EncryptedPlayerPrefs::SaveString("Language", "Japanese");
    WriteTable("Key\ten\tja\ngreeting\thello\tkonnichiwa\n");
    EXPECT_EQ(Localize::Instance().Language(), "ja");
}

TEST_F(LocalizeTest, CellsAndLinesFollowTheTableRules) {
    // Packs the edge cases together: a CRLF header, a blank line, an escaped line break inside a
    // cell, a row with nothing but its key, and a repeated key, where the first row wins.
    WriteTable("Key\ten\txx\r\n\r\ntwo\tfirst\\nsecond\tother\nonlykey\ndup\tone\t1\ndup\ttwo\t2\n");
    Localize& localize = Localize::Instance();
    EXPECT_EQ(localize.Get("two"), "first\nsecond");
    EXPECT_EQ(localize.Get("dup"), "one");
    EXPECT_EQ(localize.Get("onlykey"), "onlykey");
    EXPECT_EQ(localize.Get("missing"), "missing");
    // Drops lines from the lookups above, so the check shows that an empty key logs nothing.
    logged.clear();
    EXPECT_EQ(localize.Get(""), "");
    EXPECT_TRUE(logged.empty());
}

TEST_F(LocalizeTest, ABadHeaderOrAnEmptyTableLeavesNoTranslations) {
    for (const char* table : {"Name\ten\nkey\ttext\n", ""}) {
        logged.clear();
        WriteTable(table);
        EXPECT_EQ(Localize::Instance().Get("key"), "key");
        ASSERT_FALSE(logged.empty());
        EXPECT_EQ(logged.front(), "Load Dictionary Error");
        EXPECT_EQ(logged.back(), "en dictionary is not found");
    }
}

TEST_F(LocalizeTest, TheShippedTableHasEveryLanguageAndTheOfflineText) {
    engine::Paths::SetAssetsFolder({});
    engine::Resources::ClearCache();
    for (const char* device :
         {"Japanese", "English", "Korean", "ChineseSimplified", "ChineseTraditional", "Spanish", "Portuguese"}) {
        SetDeviceLanguage(device);
        Localize::Reset();
        const std::string text = Localize::Instance().Get("earned-rewards-offline");
        // A failed lookup returns the key, which holds no {earned-coin}, so the placeholder proves
        // that a text was found.
        EXPECT_NE(text.find("{earned-coin}"), std::string::npos) << device;
    }
}
