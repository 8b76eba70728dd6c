/*
 * Checks that pausing the game schedules reminders for the days after installation and that
 * resuming cancels them. The install time is a UTC text in the encrypted preferences, read through
 * SceneManager, and a recording service keeps what would have been shown. Some tests call the
 * pause handler directly; others go through the pause stream or the world, for which Initialize
 * has to be called and a scene loaded first. The remaining tests cover how the install date is
 * written, read, repaired and parsed.
 */
#include <gtest/gtest.h>

#include "engine/rx/ApplicationPause.h"
#include "engine/scene/SceneLoading.h"
#include "engine/services/RecordingNotifications.h"
#include "game/manager/SceneManager.h"
#include "game/services/NotificationManager.h"
#include "game/util/DateTimeText.h"
#include "game/util/EncryptedPlayerPrefs.h"
#include "tests/game/GameFixture.h"

using namespace std::chrono;
using Vantrel::Manager::SceneManager;

class RemindersTest : public GameFixture {
protected:
    RemindersTest() {
        // The service registry becomes the owner through the unique_ptr. The raw pointer is kept
        // for looking at the records and must not be deleted.
        recorder = new engine::RecordingNotifications();
        engine::Services::InstallNotifications(std::unique_ptr<engine::Notifications>(recorder));
        world->CreateObject("SceneManager").AddComponent<SceneManager>();
    }
    // The text holds whole seconds, so the time read back can lie up to a second before the one
    // meant.
    void InstalledAgo(seconds ago) {
        EncryptedPlayerPrefs::SaveString(SceneManager::KEY_INSTALLED_AT,
                                         Vantrel::Util::DateTimeText::FormatUtc(system_clock::now() - ago));
    }
    std::vector<long long> ScheduledDaysAfterInstall() {
        const auto installed = SceneManager::Instance()->GetInstalledAt();
        std::vector<long long> days;
        // Both steps cut off fractions, so 30 seconds are added first. A reminder at 23:59:59
        // after the install would count as 23 hours and day 0; with the slack it makes 24 hours
        // and day 1.
        for (const auto& n : recorder->scheduled)
            days.push_back(duration_cast<hours>(n.fireTime - installed + 30s).count() / 24);
        return days;
    }
    engine::RecordingNotifications* recorder;
};

TEST_F(RemindersTest, PauseSchedulesTheDayAnniversariesStillAhead) {
    // 84 hours are three and a half days, so days 1 to 3 have passed and 4 to 6 remain. One second
    // past the sixth day nothing is left to schedule.
    const struct {
        seconds sinceInstall;
        std::vector<long long> days;
    } cases[] = {
        {hours(2), {1, 2, 3, 4, 5, 6}},
        {hours(84), {4, 5, 6}},
        {days(6) + 1s, {}},
        {days(9), {}},
    };
    for (const auto& c : cases) {
        // The cases share one recorder, so the reminders of the case before have to go first.
        recorder->scheduled.clear();
        InstalledAgo(c.sinceInstall);
        CommonLibrary::NotificationManager::OnApplicationPause(true);
        EXPECT_EQ(ScheduledDaysAfterInstall(), c.days) << c.sinceInstall.count() << " s after installing";
    }
}

TEST_F(RemindersTest, EveryReminderHasTheGamesTitleTextAndChannel) {
    InstalledAgo(hours(1));
    CommonLibrary::NotificationManager::OnApplicationPause(true);
    ASSERT_EQ(recorder->scheduled.size(), 6u);
    for (const auto& n : recorder->scheduled) {
        EXPECT_EQ(n.title, "Gatefall");
        EXPECT_EQ(n.text, "Now its time for falling!\xF0\x9F\x98\x81");
        EXPECT_EQ(n.channelId, "com.vantrel.gatefall");
        EXPECT_EQ(n.smallIcon, "icon_notification_small");
    }
    // Six reminders share a single registered channel.
    ASSERT_EQ(recorder->channels.size(), 1u);
}

TEST_F(RemindersTest, ResumeCancelsEverything) {
    InstalledAgo(hours(1));
    CommonLibrary::NotificationManager::OnApplicationPause(true);
    CommonLibrary::NotificationManager::OnApplicationPause(false);
    EXPECT_TRUE(recorder->scheduled.empty());
    // The count covers the pause as well, so the one cancellation belongs to the resume.
    EXPECT_EQ(recorder->cancelAllCount, 1);
}

TEST_F(RemindersTest, ThePauseStreamReachesTheHandlerOnceASceneIsLoaded) {
    CommonLibrary::NotificationManager::Initialize();
    InstalledAgo(hours(1));
    engine::rx::ApplicationPause().OnNext(true);
    EXPECT_TRUE(recorder->scheduled.empty());  // no scene yet
    engine::LoadSceneNow(*world, "MainScene");
    world->CreateObject("SceneManager").AddComponent<SceneManager>();
    // Six and not twelve are expected below: the event sent before the scene was loaded is
    // dropped, not kept for later.
    engine::rx::ApplicationPause().OnNext(true);
    EXPECT_EQ(recorder->scheduled.size(), 6u);
}

TEST_F(RemindersTest, InstallDateIsWrittenOnceAndReadBack) {
    // The date is written when the scene manager starts, which takes a frame.
    Frames(1);
    ASSERT_TRUE(SceneManager::Instance()->HasInstalledAt());
    const auto first = EncryptedPlayerPrefs::LoadString(SceneManager::KEY_INSTALLED_AT, "");
    const auto parsed = SceneManager::Instance()->GetInstalledAt();
    // Two seconds of tolerance cover the fraction lost in the text and the time the test itself
    // takes.
    EXPECT_LE(abs(duration_cast<seconds>(system_clock::now() - parsed).count()), 2);
    // A second manager starts during the next frames and has to leave the stored text alone.
    world->CreateObject("Another").AddComponent<SceneManager>();
    Frames(2);
    EXPECT_EQ(EncryptedPlayerPrefs::LoadString(SceneManager::KEY_INSTALLED_AT, ""), first);
}

TEST_F(RemindersTest, AnUnreadableInstallDateReadsAsNow) {
    EncryptedPlayerPrefs::SaveString(SceneManager::KEY_INSTALLED_AT, "yesterday-ish");
    // No frame has run, so the unreadable text is still in the store and the reading itself has to
    // fall back to the present.
    const auto parsed = SceneManager::Instance()->GetInstalledAt();
    EXPECT_LE(abs(duration_cast<seconds>(system_clock::now() - parsed).count()), 2);
}

TEST_F(RemindersTest, AnUnreadableInstallDateIsRewrittenOnceAtStart) {
    EncryptedPlayerPrefs::SaveString(SceneManager::KEY_INSTALLED_AT, "yesterday-ish");
    Frames(1);
    const std::string rewritten = EncryptedPlayerPrefs::LoadString(SceneManager::KEY_INSTALLED_AT, "");
    const auto parsed = Vantrel::Util::DateTimeText::ParseUtc(rewritten);
    ASSERT_TRUE(parsed) << rewritten;
    EXPECT_LE(abs(duration_cast<seconds>(system_clock::now() - *parsed).count()), 2);
    Frames(2);
    // Exact equality holds because both sides come from the same stored text. Falling back to the
    // present on each reading would give a later time.
    EXPECT_EQ(SceneManager::Instance()->GetInstalledAt(), *parsed);
    EXPECT_EQ(EncryptedPlayerPrefs::LoadString(SceneManager::KEY_INSTALLED_AT, ""), rewritten);
}

TEST_F(RemindersTest, DateTextsRoundTrip) {
    const auto moment = sys_days(year(2026) / 3 / 9) + hours(7) + minutes(5) + seconds(59);
    EXPECT_EQ(Vantrel::Util::DateTimeText::FormatUtc(moment), "2026/03/09 07:05:59");
    EXPECT_EQ(Vantrel::Util::DateTimeText::ParseUtc("2026/03/09 07:05:59"), moment);
    // 64 bits of nanoseconds reach into 11 April 2262, so the last second of 2261 still fits,
    // while the first midnight beyond the limit is among the refused texts below. The others fail
    // for a month, day or hour that does not exist, a missing time, or a moment before 1970.
    EXPECT_TRUE(Vantrel::Util::DateTimeText::ParseUtc("2261/12/31 23:59:59"));
    // The clock holds nanoseconds since 1970 in 64 bits: later years would wrap.
    for (const char* bad : {"", "2026/13/01 00:00:00", "2026/02/30 10:00:00", "2026/03/09 25:00:00", "2026/03/09",
                            "2262/04/12 00:00:00", "9999/12/31 23:59:59", "1969/12/31 23:59:59"})
        EXPECT_FALSE(Vantrel::Util::DateTimeText::ParseUtc(bad)) << bad;
}

TEST_F(RemindersTest, PausingTheWorldSchedulesAndResumingCancels) {
    CommonLibrary::NotificationManager::Initialize();
    engine::LoadSceneNow(*world, "MainScene");
    world->CreateObject("SceneManager").AddComponent<SceneManager>();
    InstalledAgo(hours(1));
    world->SetPaused(true);
    // The pause takes effect by way of a frame, so one is run after each change before looking at
    // the records.
    Frames(1);
    EXPECT_EQ(recorder->scheduled.size(), 6u);
    world->SetPaused(false);
    Frames(1);
    EXPECT_TRUE(recorder->scheduled.empty());
}
