/*
 * Follows the reward for time away from the stored pause to the coins paid. AwayFor pauses the
 * world, moves the test clock and resumes; the minutes between become offlineRewardMoney, which
 * waits until ResumeDialog can open over the home screen, where the collect button pays it. The
 * waiting amount is static and builds up over several absences, so tests with separate cases empty
 * it through ForgetWaitingReward.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "game/manager/MoneyManager.h"
#include "game/ui/ButtonResumeCollect.h"
#include "game/util/DateTimeText.h"
#include "tests/game/ui_fixture.h"

namespace {
using namespace std::chrono_literals;
using Vantrel::Manager::DialogId;
using Vantrel::Manager::MoneyManager;
using Vantrel::Util::Parameter::Datas;

// The home screen past the tutorial, on a clock the test moves.
class OfflineRewardTest : public UiFixture {
protected:
    OfflineRewardTest() {
        // The lambda reads now at each call, so a test moves time by changing that member.
        engine::Clock::Set([this] { return now; });
        // With either of these two flags true the resume dialog stays closed.
        EncryptedPlayerPrefs::SaveBool("IS_FIRST_PLAY", false);
        EncryptedPlayerPrefs::SaveBool("IS_FIRST_LEVELUP_POWER", false);
        // RewardFor counts on this level; another one would change the rate of 1.5 a minute.
        player->SetLevelEarning(2);
        AppUtil::GAME_IS_READY = true;
        Show(DialogId::TopDialog);
        money = &world->CreateObject("MoneyManager").AddComponent<MoneyManager>();
        Frames(1);
    }
    // TZ belongs to the whole process, so a zone set by one test would otherwise carry into the
    // next.
    ~OfflineRewardTest() override { SetTimeZone(std::nullopt); }

    void AwayFor(std::chrono::system_clock::duration away) {
        world->SetPaused(true);
        // This frame has to run before now moves, so that the pause is recorded at the old time.
        Frames(1);
        now += away;
        world->SetPaused(false);
        Frames(1);
    }
    // Earning level 2 pays 1.5 a minute.
    static std::int64_t RewardFor(int minutes) { return minutes * 3 / 2; }
    bool ResumeShown() { return dialogs->isCurrentDialogId(DialogId::ResumeDialog); }
    // Gives the amount shown on the collect button, or "no offer" when the button isn't found,
    // which keeps a failed comparison readable.
    std::string OfferedOnce() {
        auto* once = Find<Vantrel::UI::ButtonResumeCollect>(dialogs->GetDialog(DialogId::ResumeDialog));
        return once ? once->gotRewards->text : "no offer";
    }
    // Pays what waits without a dialog, so the next case starts from nothing.
    void ForgetWaitingReward() {
        MoneyManager::PayOfflineReward(MoneyManager::offlineRewardMoney);
        dialogs->Hide(DialogId::ResumeDialog);
    }

    static void SetTimeZone(std::optional<std::string> zone) {
        if (zone)
            setenv("TZ", zone->c_str(), 1);
        else
            unsetenv("TZ");
        // Makes the C library read TZ again; changing the variable alone need not affect local
        // time conversions.
        tzset();
    }

    // 23:00 UTC, late enough that a zone nine hours ahead is already on the next day.
    std::chrono::system_clock::time_point now = std::chrono::sys_days{std::chrono::year{2026} / 3 / 28} + 23h;
    MoneyManager* money = nullptr;
};

TEST_F(OfflineRewardTest, WholeMinutesAwayPayTheEarningLevelsRateUpToEightHours) {
    const struct {
        const char* name;
        std::chrono::system_clock::duration away;
        int minutesPaid;
    } cases[] = {
        {"UnderAMinutePaysNothing", 59s, 0},      {"PartMinutesAreDropped", 90s, 1},
        {"HalfOfThePayIsRoundedDown", 45min, 45},  // 45 x 1.5 = 67.5
        {"EightHoursPayInFull", 8h, 480},         {"ThreeDaysPayEightHours", 72h, 480},
        {"ClockSetBackPaysNothing", -2h, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AwayFor(c.away);
        EXPECT_EQ(MoneyManager::offlineRewardMoney, RewardFor(c.minutesPaid));
        EXPECT_EQ(ResumeShown(), c.minutesPaid > 0);
        // Without this the amounts would add up from case to case.
        ForgetWaitingReward();
    }
    // Checks the helper itself: 45 * 3 / 2 is 135 / 2, which whole-number division makes 67.
    EXPECT_EQ(RewardFor(45), 67);
}

TEST_F(OfflineRewardTest, AChangeOfTimeZoneBetweenPauseAndResumeNeitherPaysNorLoses) {
    // Signs in TZ run against the usual way: WEST+05 is five hours behind UTC and EAST-09 nine
    // ahead. The local text would jump from 18:00 to 08:30 the next day, 14.5 hours, so a reward
    // for 30 minutes shows that local time isn't what is counted.
    SetTimeZone("WEST+05");
    world->SetPaused(true);
    Frames(1);
    const std::string localPause = EncryptedPlayerPrefs::LoadString("PAUSE_TIME", "");
    SetTimeZone("EAST-09");
    now += 30min;
    world->SetPaused(false);
    Frames(1);
    EXPECT_EQ(MoneyManager::offlineRewardMoney, RewardFor(30));
    EXPECT_EQ(localPause, "03/28/2026 18:00:00") << "the local text keeps its zone's time";
}

TEST_F(OfflineRewardTest, TheResumeDialogFollowsTheHomeScreenAndTheTutorial) {
    const struct {
        const char* name;
        bool firstPlay;
        bool firstLevelupPower;
        bool resultOverHome;
        bool homeClosed;
        bool shown;
    } cases[] = {
        {"OnTheHomeScreen", false, false, false, false, true},
        {"NotDuringTheFirstPlay", true, false, false, false, false},
        {"NotBeforeTheFirstPowerLevel", false, true, false, false, false},
        {"NotOverAnotherDialog", false, false, true, false, false},
        {"NotWithoutADialog", false, false, false, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EncryptedPlayerPrefs::SaveBool("IS_FIRST_PLAY", c.firstPlay);
        EncryptedPlayerPrefs::SaveBool("IS_FIRST_LEVELUP_POWER", c.firstLevelupPower);
        // The dialogs are arranged before AwayFor, because the resume inside it decides whether
        // the offer opens.
        if (c.resultOverHome) Show(DialogId::ResultDialog);
        if (c.homeClosed) dialogs->Hide(DialogId::TopDialog);
        AwayFor(10min);
        EXPECT_EQ(ResumeShown(), c.shown);
        EXPECT_EQ(MoneyManager::offlineRewardMoney, RewardFor(10)) << "the reward waits for its dialog";
        ForgetWaitingReward();
        // Removes whatever this case left open, so the next one starts with the home screen alone.
        dialogs->Clear();
        Show(DialogId::TopDialog);
    }
}

TEST_F(OfflineRewardTest, TheTimeSinceTheLastQuitIsPaidOnceAtTheNextStart) {
    // Acts as a quit an hour ago: the UTC text goes straight into the preferences, and the new
    // manager finds it when it starts.
    EncryptedPlayerPrefs::SaveString(MoneyManager::PAUSE_TIME_UTC, Vantrel::Util::DateTimeText::FormatUtc(now - 60min));
    world->CreateObject("StartedMoneyManager").AddComponent<MoneyManager>();
    Frames(1);
    EXPECT_TRUE(ResumeShown());
    EXPECT_EQ(MoneyManager::offlineRewardMoney, RewardFor(60));
    Tap(Find<Vantrel::UI::ButtonResumeCollect>(dialogs->GetDialog(DialogId::ResumeDialog))->GetSceneObject());
    // 60 minutes at 1.5 make 90 coins.
    EXPECT_EQ(player->Money(), RewardFor(60));
    EXPECT_TRUE(dialogs->isCurrentDialogId(DialogId::TopDialog));

    // The next scene load starts its money manager again: nothing more is paid.
    now += 5min;
    world->CreateObject("NextSceneMoneyManager").AddComponent<MoneyManager>();
    Frames(1);
    EXPECT_FALSE(ResumeShown());
    // Five minutes would be worth 7 coins; they don't count because no pause came before them, and
    // the stored hour is already used up.
    EXPECT_EQ(MoneyManager::offlineRewardMoney, 0);
}

TEST_F(OfflineRewardTest, AWaitingRewardOpensAtTheNextHomeScreenWhateverPausesCameBetween) {
    dialogs->Hide(DialogId::TopDialog);  // mid-run
    AwayFor(60min);
    EXPECT_FALSE(ResumeShown());
    // Ten seconds hold no whole minute, so this resume adds nothing, and it must not replace the
    // 90 coins waiting either.
    AwayFor(10s);
    EXPECT_EQ(MoneyManager::offlineRewardMoney, RewardFor(60)) << "a pause keeps what waits";
    // A reloaded scene brings the home screen after the money manager has started.
    Show(DialogId::TopDialog);
    Frames(1);
    EXPECT_TRUE(ResumeShown());
    EXPECT_EQ(OfferedOnce(), "90");
}

TEST_F(OfflineRewardTest, TimeAwayWhileTheOfferIsOpenJoinsItAndPaysOnce) {
    AwayFor(60min);
    ASSERT_TRUE(ResumeShown());
    AwayFor(30min);
    ASSERT_TRUE(ResumeShown());
    // The open offer has to show the new sum: 60 and 30 minutes make 90, worth 135 coins.
    EXPECT_EQ(OfferedOnce(), "135");
    Tap(Find<Vantrel::UI::ButtonResumeCollect>(dialogs->GetDialog(DialogId::ResumeDialog))->GetSceneObject());
    EXPECT_EQ(player->Money(), RewardFor(90));
    EXPECT_EQ(MoneyManager::offlineRewardMoney, 0);
    // Gives an offer that wrongly opens again the frames it needs to appear.
    Frames(2);
    EXPECT_FALSE(ResumeShown());
}

TEST_F(OfflineRewardTest, AQuitWithTheOfferOpenKeepsItForTheNextStart) {
    AwayFor(86min);
    ASSERT_TRUE(ResumeShown());
    world->SetPaused(true);  // the quit
    Frames(1);
    // With the static amount gone, the 86 minutes can come back only from what was stored at the
    // quit.
    MoneyManager::offlineRewardMoney = 0;  // a new process
    dialogs->Clear();
    world->CreateObject("NextStartMoneyManager").AddComponent<MoneyManager>();
    world->SetPaused(false);
    Show(DialogId::TopDialog);
    Frames(1);
    EXPECT_EQ(MoneyManager::offlineRewardMoney, RewardFor(86));
    // 86 x 1.5 = 129.
    EXPECT_EQ(OfferedOnce(), "129");
}

TEST_F(OfflineRewardTest, MovingTheClockBackAndForthPaysOnlyTimeNotSeenBefore) {
    const auto real = now;
    const struct {
        std::chrono::system_clock::time_point resumeAt;
        int minutesWaiting;
    } starts[] = {
        {real + 8h, 480}, {real + 1min, 480}, {real + 8h + 2min, 482}, {real + 3min, 482}, {real + 8h + 4min, 484},
    };
    // Time counts only beyond the latest moment seen so far. After 8 hours the step back to 1
    // minute leaves 480 minutes waiting, and 8 hours 2 minutes adds just 2. The amount is not
    // cleared between steps, and each gain is an even number of minutes, so no half coin is
    // dropped along the way.
    for (const auto& start : starts) {
        SCOPED_TRACE(std::chrono::duration_cast<std::chrono::minutes>(start.resumeAt - real).count());
        world->SetPaused(true);
        Frames(1);
        now = start.resumeAt;
        world->SetPaused(false);
        Frames(1);
        EXPECT_EQ(MoneyManager::offlineRewardMoney, RewardFor(start.minutesWaiting));
    }
}

TEST_F(OfflineRewardTest, TheRewardIsTheTablesDecimalRateTimesTheMinutesExactly) {
    const struct {
        int levelEarning;
        int minutes;
        std::int64_t reward;
    } cases[] = {
        {7, 100, 460},  // 4.6 a minute
        {2, 45, 67},    // 1.5 a minute, the half coin dropped
        {1, 480, 480},
        {7, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.levelEarning) + " x " + std::to_string(c.minutes));
        EXPECT_EQ(MoneyManager::OfflineRewardFor(c.minutes, c.levelEarning), c.reward);
    }
    const int lastRow = static_cast<int>(Datas::csvDatas->size()) - 1;
    EXPECT_EQ(MoneyManager::OfflineRewardFor(100, lastRow + 1), MoneyManager::OfflineRewardFor(100, lastRow))
        << "a level past the table earns as its last row";
    // Every level and every minute count against the table's text read as whole tenths.
    std::ifstream table(assets / "MasterData" / "parameter.csv");
    std::string line;
    // Skips the line above level 1, which keeps the level count in step with the rows.
    std::getline(table, line);
    for (int level = 1; std::getline(table, line) && level <= 999; ++level) {
        std::stringstream row(line);
        std::vector<std::string> cells;
        for (std::string cell; std::getline(row, cell, ',');) cells.push_back(cell);
        const std::string rate = cells.at(Datas::OFFLINE_REWARD_COLUMN);
        const std::size_t point = rate.find('.');
        // Holds the table to one decimal digit: in "4.6" the point is at index 1, two less than
        // the length of 3.
        ASSERT_EQ(point, rate.size() - 2) << "level " << level << ": " << rate;
        // Whole tenths keep rounding errors out of the expected value: "4.6" becomes 4 x 10 + 6 =
        // 46, and 100 minutes give 4600 / 10 = 460.
        const std::int64_t tenths = std::stoll(rate.substr(0, point)) * 10 + (rate[point + 1] - '0');
        for (int minutes = 1; minutes <= MoneyManager::MAX_MINUTES_AWAY; ++minutes)
            ASSERT_EQ(MoneyManager::OfflineRewardFor(minutes, level), minutes * tenths / 10)
                << "level " << level << ", " << minutes << " minutes";
    }
}

TEST_F(OfflineRewardTest, AnUnreadablePausePaysNothing) {
    // Covers no text at all, plain words, and a date whose month, day and hour are out of range.
    for (const char* stored : {"", "yesterday", "2026/13/40 25:00:00"}) {
        SCOPED_TRACE(stored);
        EncryptedPlayerPrefs::SaveString(MoneyManager::PAUSE_TIME_UTC, stored);
        EXPECT_EQ(MoneyManager::TakeMinutesAway(), 0);
    }
}

}  // namespace
