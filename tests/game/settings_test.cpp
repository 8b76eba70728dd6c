/*
 * Checks how the pass phrase and the salt of the preferences come into being: made on the first
 * start, read from a JSON file, overridden by environment variables, or refused with an error that
 * says where the bad value is. Each test works in its own folder, which starts out missing, so a
 * test that writes no file sees a first start. Environment variables belong to the whole process,
 * so both are cleared before and after each test.
 */
#include "game/util/PrefsSettings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;
using Vantrel::Util::PrefsSettings;
using Vantrel::Util::PrefsSettingsLoad;

// Both values are well formed but differ from each other, so a loader that swapped the two fields
// would fail the tests.
constexpr const char* GOOD_PASSPHRASE = "Abcdefghij0123456789";
constexpr const char* GOOD_SALT = "ZYXWVUTSRQ9876543210";

class SettingsTest : public testing::Test {
protected:
    void SetUp() override {
        folder = fs::path(testing::TempDir()) / "prefs_settings" /
                 testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(folder);
        // The data folder is not made here; on a first start the loader has to create it along
        // with the file.
        file = folder / "data" / "settings.json";
        // A value left in the shell that runs the tests would otherwise override the file.
        unsetenv(PrefsSettings::PASSPHRASE_ENV);
        unsetenv(PrefsSettings::SALT_ENV);
    }
    void TearDown() override {
        unsetenv(PrefsSettings::PASSPHRASE_ENV);
        unsetenv(PrefsSettings::SALT_ENV);
    }

    // An ofstream does not create missing folders, hence the first step. The stream is a
    // temporary, so it is flushed and closed before the caller goes on to load the file.
    void Write(const std::string& text) {
        fs::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }
    void WriteSettings(const std::string& passphrase, const std::string& salt) {
        Write(nlohmann::json{{"prefs_passphrase", passphrase}, {"prefs_salt", salt}}.dump());
    }

    fs::path folder;
    fs::path file;
};

TEST_F(SettingsTest, CheckAcceptsOnlyTwentyLettersAndDigits) {
    struct Case {
        std::string value;
        bool good;
    };
    // The lengths 19, 20 and 21 test the limit from both sides. The last three values are 20 bytes
    // long, so only the rule on characters can refuse them.
    const Case cases[] = {
        {GOOD_PASSPHRASE, true},
        {"ABCDEFGHIJKLMNOPQRST", true},
        {"abcdefghij012345678", false},    // 19
        {"abcdefghij01234567890", false},  // 21
        {"", false},
        {"abcdefghij-123456789", false},
        {"abcdefghij 123456789", false},
        {"abcdefghij12345678\xc3\xa9", false},  // 18 + é: 20 bytes, not all ASCII
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        // Check returns an empty optional for a good value and a complaint for a bad one, hence
        // the negation.
        EXPECT_EQ(!PrefsSettings::Check(c.value).has_value(), c.good);
    }
}

TEST_F(SettingsTest, FirstStartCreatesAPrivateFileWithFreshValues) {
    PrefsSettingsLoad created = PrefsSettings::LoadOrCreate(file);
    ASSERT_TRUE(created) << created.error;
    EXPECT_FALSE(PrefsSettings::Check(created.settings->passphrase));
    EXPECT_FALSE(PrefsSettings::Check(created.settings->salt));
    EXPECT_NE(created.settings->passphrase, created.settings->salt);
    // The mask keeps the read, write and execute bits of owner, group and others. They must be
    // exactly 0600, since the file holds the pass phrase.
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);

    // Parses the file without the loader, to prove that the values handed back are the ones that
    // were stored.
    nlohmann::json written = nlohmann::json::parse(std::ifstream(file));
    EXPECT_EQ(written["prefs_passphrase"], created.settings->passphrase);
    EXPECT_EQ(written["prefs_salt"], created.settings->salt);

    // The second load must find the file and keep its values instead of drawing new ones.
    PrefsSettingsLoad again = PrefsSettings::LoadOrCreate(file);
    ASSERT_TRUE(again) << again.error;
    EXPECT_EQ(again.settings->passphrase, created.settings->passphrase);
    EXPECT_EQ(again.settings->salt, created.settings->salt);
}

TEST_F(SettingsTest, ExistingFileIsRead) {
    WriteSettings(GOOD_PASSPHRASE, GOOD_SALT);
    PrefsSettingsLoad loaded = PrefsSettings::LoadOrCreate(file);
    ASSERT_TRUE(loaded) << loaded.error;
    EXPECT_EQ(loaded.settings->passphrase, GOOD_PASSPHRASE);
    EXPECT_EQ(loaded.settings->salt, GOOD_SALT);
}

TEST_F(SettingsTest, BadFileIsAnErrorNamingTheSettingAndTheFile) {
    struct Case {
        const char* name;
        std::string text;
        const char* named;
    };
    // Every case breaks one thing. Where the text is no JSON object there is no single setting to
    // blame, so the error only has to name the file.
    const Case cases[] = {
        {"short pass phrase", nlohmann::json{{"prefs_passphrase", "short"}, {"prefs_salt", GOOD_SALT}}.dump(),
         "prefs_passphrase"},
        {"bad salt character",
         nlohmann::json{{"prefs_passphrase", GOOD_PASSPHRASE}, {"prefs_salt", "ZYXWVUTSRQ98765432_0"}}.dump(),
         "prefs_salt"},
        {"missing salt", nlohmann::json{{"prefs_passphrase", GOOD_PASSPHRASE}}.dump(), "prefs_salt"},
        {"number as pass phrase", nlohmann::json{{"prefs_passphrase", 12345}, {"prefs_salt", GOOD_SALT}}.dump(),
         "prefs_passphrase"},
        {"not JSON", "prefs_passphrase=x", "settings.json"},
        {"not an object", "[1, 2]", "settings.json"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Write(c.text);
        PrefsSettingsLoad loaded = PrefsSettings::LoadOrCreate(file);
        ASSERT_FALSE(loaded);
        EXPECT_NE(loaded.error.find(c.named), std::string::npos) << loaded.error;
        EXPECT_NE(loaded.error.find(file.string()), std::string::npos) << loaded.error;
    }
}

TEST_F(SettingsTest, EnvironmentOverridesTheFile) {
    WriteSettings(GOOD_PASSPHRASE, GOOD_SALT);
    // The last argument lets setenv replace a value already there. Only one variable is set, so
    // the salt must still come from the file: each setting is overridden on its own.
    setenv(PrefsSettings::PASSPHRASE_ENV, "FromTheEnvironment01", 1);
    PrefsSettingsLoad loaded = PrefsSettings::LoadOrCreate(file);
    ASSERT_TRUE(loaded) << loaded.error;
    EXPECT_EQ(loaded.settings->passphrase, "FromTheEnvironment01");
    EXPECT_EQ(loaded.settings->salt, GOOD_SALT);
}

TEST_F(SettingsTest, BadEnvironmentValueIsAnErrorNamingTheVariable) {
    WriteSettings(GOOD_PASSPHRASE, GOOD_SALT);
    // The file holds a good salt, yet the load must fail: a bad variable is reported, not passed
    // over in favour of the file.
    setenv(PrefsSettings::SALT_ENV, "tooShort", 1);
    PrefsSettingsLoad loaded = PrefsSettings::LoadOrCreate(file);
    ASSERT_FALSE(loaded);
    EXPECT_NE(loaded.error.find(PrefsSettings::SALT_ENV), std::string::npos) << loaded.error;
    EXPECT_NE(loaded.error.find(file.string()), std::string::npos) << loaded.error;
}

TEST_F(SettingsTest, RandomValuesAreWellFormedAndDiffer) {
    std::optional<std::string> first = PrefsSettings::RandomValue();
    std::optional<std::string> second = PrefsSettings::RandomValue();
    // Both optionals must hold a value before they are dereferenced below.
    ASSERT_TRUE(first && second);
    EXPECT_FALSE(PrefsSettings::Check(*first));
    EXPECT_FALSE(PrefsSettings::Check(*second));
    EXPECT_NE(*first, *second);
}

}  // namespace
