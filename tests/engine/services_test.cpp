/*
 * Checks the global Services access point and the recording backends that stand behind it by
 * default. Callers reach each service through its interface, and the tests cast it down to the
 * recorder to read what was asked of it. The installed backends are shared by the whole process,
 * so the fixture installs recorders before and after each test.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <vector>

#include "engine/services/RecordingAnalytics.h"
#include "engine/services/RecordingHaptics.h"
#include "engine/services/RecordingNotifications.h"
#include "engine/services/RecordingSystemInfo.h"
#include "engine/services/Services.h"

namespace {
using namespace engine;

class ServicesTest : public ::testing::Test {
protected:
    void SetUp() override { Services::InstallRecordingBackends(); }
    // A backend that a test installed would otherwise stay in place for whatever runs next in the
    // same process.
    void TearDown() override { Services::InstallRecordingBackends(); }
};

TEST_F(ServicesTest, DefaultBackendsRecordWhatWasAsked) {
    Services::Haptics().Selection();
    Services::Haptics().Success();
    Services::Analytics().GameStarted();
    Services::Analytics().GameFinished(1);

    EXPECT_TRUE(Services::Haptics().SupportsVibration());
    // A dynamic_cast to a reference throws when another kind of backend is installed, so the test
    // fails and does not read the wrong type.
    EXPECT_EQ(dynamic_cast<RecordingHaptics&>(Services::Haptics()).events,
              (std::vector<HapticEvent>{HapticEvent::Selection, HapticEvent::Success}));
    EXPECT_EQ(dynamic_cast<RecordingAnalytics&>(Services::Analytics()).events,
              (std::vector<AnalyticsEvent>{{AnalyticsEvent::Kind::GameStarted, std::nullopt},
                                           {AnalyticsEvent::Kind::GameFinished, 1}}));
    EXPECT_EQ(Services::SystemInfo().SystemLanguageName(), "English");
    EXPECT_EQ(Services::SystemInfo().ProductName(), "Gatefall");
    EXPECT_EQ(Services::SystemInfo().ApplicationIdentifier(), "com.vantrel.gatefall");
}

TEST_F(ServicesTest, NotificationsKeepChannelsAndWhatIsScheduled) {
    Notifications& notifications = Services::Notifications();
    notifications.CreateChannel("com.vantrel.gatefall", "Gatefall", "Gatefall");
    const Notification reminder{"Gatefall",
                                "Come back",
                                "icon_small",
                                "icon_large",
                                std::chrono::system_clock::time_point(std::chrono::hours(24)),
                                "com.vantrel.gatefall"};
    const int first = notifications.Schedule(reminder);
    // Scheduling equal content again adds a second entry with its own id; nothing is merged.
    const int second = notifications.Schedule(reminder);

    auto& recorded = dynamic_cast<RecordingNotifications&>(notifications);
    EXPECT_NE(first, second);
    EXPECT_EQ(recorded.channels,
              (std::vector<RecordingNotifications::Channel>{{"com.vantrel.gatefall", "Gatefall", "Gatefall"}}));
    EXPECT_EQ(recorded.scheduled, (std::vector<Notification>{reminder, reminder}));
    notifications.CancelAll();
    EXPECT_TRUE(recorded.scheduled.empty());
    EXPECT_EQ(recorded.cancelAllCount, 1);
}

TEST_F(ServicesTest, InstalledBackendAnswersUntilNullBringsBackARecorder) {
    auto silent = std::make_unique<RecordingHaptics>();
    // Both answers differ from the recorders' defaults, true and "English", so they can only come
    // from these objects. They are set before the move, which hands over ownership and leaves the
    // local pointers null.
    silent->supportsVibration = false;
    auto japanese = std::make_unique<RecordingSystemInfo>();
    japanese->languageName = "Japanese";
    Services::InstallHaptics(std::move(silent));
    Services::InstallSystemInfo(std::move(japanese));
    EXPECT_FALSE(Services::Haptics().SupportsVibration());
    EXPECT_EQ(Services::SystemInfo().SystemLanguageName(), "Japanese");

    Services::InstallHaptics(nullptr);
    EXPECT_TRUE(Services::Haptics().SupportsVibration());
    // The empty list belongs to the recorder that null brought back.
    EXPECT_TRUE(dynamic_cast<RecordingHaptics&>(Services::Haptics()).events.empty());
}

}  // namespace
