/*
 * Exercises the desktop services one by one: language names, vibration, the analytics file, the
 * reminder queue and key names. The tests share no service objects; what they touch outside
 * themselves is the process environment and a folder under the system's temporary directory.
 * Nothing here waits for real time to pass, because the reminder tests hand the queue the moment
 * to judge by. Where the machine itself could change the result, as with a connected controller,
 * the test skips.
 */
#if defined(GATEFALL_HAS_WINDOW)
#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/platform/desktop/DesktopHaptics.h"
#include "engine/platform/desktop/ReminderQueue.h"
#include "engine/platform/sdl/EventPump.h"
#include "engine/platform/sdl/FileAnalytics.h"
#include "engine/platform/sdl/LanguageNames.h"
#include "engine/platform/sdl/SdlSystemInfo.h"

namespace engine {
namespace {

// The country is empty when the locale names none.
struct LanguageCase {
    const char* language;
    const char* country;
    const char* expected;
};
// GoogleTest finds this by argument lookup and prints a failing case as "zh_TW" rather than as raw
// bytes.
void PrintTo(const LanguageCase& c, std::ostream* os) { *os << c.language << "_" << c.country; }

class LanguageNameTest : public ::testing::TestWithParam<LanguageCase> {};

TEST_P(LanguageNameTest, MapsTheLocaleToTheEngineName) {
    EXPECT_EQ(LanguageNameFor(GetParam().language, GetParam().country), GetParam().expected);
}

// For Chinese the country picks the script: TW and HK give the traditional one, CN or no country
// the simplified one. "hk" and "FR" show that letter case does not matter, and "nb" that Norwegian
// is also known by its Bokmål code. Codes without a name, the empty one included, give "Unknown".
INSTANTIATE_TEST_SUITE_P(
    Locales, LanguageNameTest,
    ::testing::Values(LanguageCase{"en", "US", "English"}, LanguageCase{"ja", "", "Japanese"},
                      LanguageCase{"ko", "KR", "Korean"}, LanguageCase{"zh", "CN", "ChineseSimplified"},
                      LanguageCase{"zh", "", "ChineseSimplified"}, LanguageCase{"zh", "TW", "ChineseTraditional"},
                      LanguageCase{"zh", "hk", "ChineseTraditional"}, LanguageCase{"es", "MX", "Spanish"},
                      LanguageCase{"pt", "BR", "Portuguese"}, LanguageCase{"FR", "fr", "French"},
                      LanguageCase{"de", "AT", "German"}, LanguageCase{"nb", "NO", "Norwegian"},
                      LanguageCase{"xx", "", "Unknown"}, LanguageCase{"", "", "Unknown"}));

TEST(DesktopHapticsTest, WithoutADeviceThatRumblesThereIsNoVibrationAndPulsesDoNothing) {
    DesktopHaptics haptics;
    // Joysticks count as well, since a controller may be able to rumble.
    if (SDL_NumHaptics() > 0 || SDL_NumJoysticks() > 0)
        GTEST_SKIP() << "this machine has a haptic device or a controller";
    EXPECT_FALSE(haptics.SupportsVibration());
    haptics.Selection();
    haptics.Success();
    // Looking for devices again must not turn vibration on while there are none.
    haptics.Rescan();
    EXPECT_FALSE(haptics.SupportsVibration());
}

// The user's languages as the desktop sets them: SDL lists LANG's, then those of LANGUAGE.
class DesktopLanguageTest : public ::testing::Test {
protected:
    void TearDown() override {
        for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
            if (saved_.contains(name))
                setenv(name, saved_[name].c_str(), 1);
            else
                unsetenv(name);
        }
    }
    std::string LanguageFor(const char* lang, const char* language) {
        for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"})
            if (const char* value = std::getenv(name); value && !saved_.contains(name)) saved_[name] = value;
        // By POSIX rules these two outrank LANG, so they are cleared to leave the two arguments in
        // charge.
        unsetenv("LC_ALL");
        unsetenv("LC_MESSAGES");
        setenv("LANGUAGE", language, 1);
        setenv("LANG", lang, 1);
        // A new object is built after the variables are set, so no answer kept from an earlier
        // call can come back.
        return SdlSystemInfo().SystemLanguageName();
    }

private:
    std::map<std::string, std::string> saved_;
};

// LANG comes first, so Japanese wins over the English in LANGUAGE. In the Esperanto case the
// engine has no name for "eo", skips it in both variables and takes "fr_FR". The "C" locale names
// no language and ends as "Unknown".
TEST_F(DesktopLanguageTest, TakesTheFirstPreferredLanguageTheEngineKnows) {
    EXPECT_EQ(LanguageFor("ja_JP.UTF-8", "en_US"), "Japanese");
    EXPECT_EQ(LanguageFor("zh_TW.UTF-8", ""), "ChineseTraditional");
    EXPECT_EQ(LanguageFor("zh_CN.UTF-8", ""), "ChineseSimplified");
    EXPECT_EQ(LanguageFor("eo.UTF-8", "eo:fr_FR"), "French");
    EXPECT_EQ(LanguageFor("pt_BR.UTF-8", ""), "Portuguese");
    EXPECT_EQ(LanguageFor("C", ""), "Unknown");
}

TEST(SdlSystemInfoTest, NamesTheProduct) {
    SdlSystemInfo info;
    EXPECT_EQ(info.ProductName(), "Gatefall");
    EXPECT_EQ(info.ApplicationIdentifier(), "com.vantrel.gatefall");
}

class FileAnalyticsTest : public ::testing::Test {
protected:
    // The test's name keeps the tests of this fixture out of each other's folders. GoogleTest
    // knows the current test by the time the fixture is constructed, so the initializer can ask
    // for it.
    std::filesystem::path folder =
        std::filesystem::temp_directory_path() /
        ("gatefall-analytics-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what an interrupted run may have left under the same name; the tests create the
    // folder themselves.
    void SetUp() override { std::filesystem::remove_all(folder); }
    void TearDown() override { std::filesystem::remove_all(folder); }

    std::vector<nlohmann::json> Lines(const std::filesystem::path& file) {
        std::vector<nlohmann::json> lines;
        std::ifstream in(file);
        // parse throws on a line that is not complete JSON, so a broken line fails the test.
        for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
        return lines;
    }
};

TEST_F(FileAnalyticsTest, AppendsOneJsonLinePerEventInANewDataFolder) {
    // Neither the folder nor its "data" child exists yet, so the analytics must create both.
    const auto file = folder / "data" / FileAnalytics::kFileName;
    FileAnalytics analytics(file);
    analytics.GameStarted();
    analytics.GameFinished(7);
    FileAnalytics(file).GameStarted();  // a later run adds to the same file

    const auto lines = Lines(file);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["event"], "game_started");
    EXPECT_FALSE(lines[0].contains("score"));
    EXPECT_EQ(lines[1]["event"], "game_finished");
    EXPECT_EQ(lines[1]["score"], 7);
    EXPECT_EQ(lines[2]["event"], "game_started");
    // Checks the length alone: a time in the form YYYY-MM-DDTHH:MM:SSZ has 10 + 1 + 8 + 1 = 20
    // characters.
    for (const auto& line : lines) EXPECT_EQ(line["time"].get<std::string>().size(), 20u) << line;
}

TEST_F(FileAnalyticsTest, UnwritableFileLosesTheEventWithoutStopping) {
    // A folder cannot be opened for writing even by root, whom file permissions would not stop.
    std::filesystem::create_directories(folder / FileAnalytics::kFileName);  // a folder where the file should be
    FileAnalytics analytics(folder / FileAnalytics::kFileName);
    analytics.GameStarted();
    analytics.GameFinished(1);
    EXPECT_TRUE(std::filesystem::is_directory(folder / FileAnalytics::kFileName));
}

using Clock = std::chrono::system_clock;

Notification At(Clock::time_point when, std::string text = "Come back") {
    Notification n;
    n.title = "Gatefall";
    n.text = std::move(text);
    n.fireTime = when;
    return n;
}

// The reminders go in latest first, so the order they come out in must follow their times and not
// the order of adding. A reminder whose time equals the moment asked about is already due: "now"
// is released at start, and asking again at the same moment yields nothing. At 72 hours both the
// 24 and the 48 hour ones are due, the earlier first.
TEST(ReminderQueueTest, ReleasesEachReminderOnceWhenItsTimeHasCome) {
    const Clock::time_point start = Clock::now();
    ReminderQueue queue;
    const int late = queue.Add(At(start + std::chrono::hours(48), "day 2"));
    const int early = queue.Add(At(start + std::chrono::hours(24), "day 1"));
    queue.Add(At(start, "now"));
    EXPECT_NE(late, early);

    const auto first = queue.TakeDue(start);
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0].notification.text, "now");
    EXPECT_TRUE(queue.TakeDue(start).empty());

    const auto rest = queue.TakeDue(start + std::chrono::hours(72));
    ASSERT_EQ(rest.size(), 2u);
    EXPECT_EQ(rest[0].id, early);
    EXPECT_EQ(rest[1].id, late);
    EXPECT_EQ(queue.Size(), 0u);
}

TEST(ReminderQueueTest, ClearForgetsEverythingWaiting) {
    ReminderQueue queue;
    queue.Add(At(Clock::now()));
    queue.Clear();
    // An hour ahead the reminder would be due if the queue still held it.
    EXPECT_TRUE(queue.TakeDue(Clock::now() + std::chrono::hours(1)).empty());
}

// Letters are named in upper case although SDL's codes are the lower-case ones, and digits carry
// the prefix "Alpha". A key without a name, here F13, gives an empty string.
TEST(KeyNameTest, NamesTheKeysTheGameReads) {
    const std::vector<std::pair<SDL_Keycode, std::string>> cases = {
        {SDLK_LEFT, "LeftArrow"},
        {SDLK_RIGHT, "RightArrow"},
        {SDLK_UP, "UpArrow"},
        {SDLK_DOWN, "DownArrow"},
        {SDLK_SPACE, "Space"},
        {SDLK_ESCAPE, "Escape"},
        {SDLK_a, "A"},
        {SDLK_z, "Z"},
        {SDLK_1, "Alpha1"},
        {SDLK_F13, ""},
    };
    for (const auto& [code, name] : cases) EXPECT_EQ(KeyName(code), name) << code;
}

}  // namespace
}  // namespace engine
#endif
