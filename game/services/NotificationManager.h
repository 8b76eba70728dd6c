#pragma once
#include <chrono>
#include <cstdint>
#include <optional>

#include "engine/rx/Subscription.h"

namespace CommonLibrary {

// Daily reminders for the first week after installation: scheduled at every pause,
// cancelled at every resume.
class NotificationManager {
public:
    static inline std::int32_t AFTER_DAY_INSTALL = 7;
    static inline std::int32_t AFTER_MINUTE_PAUSE = 120;
    static constexpr const char* REMINDER_TEXT = "Now its time for falling!\xF0\x9F\x98\x81";

    // Once per process, before the first scene.
    static void Initialize();

    // The handler of the pause stream: schedule the reminders still ahead, or cancel them all.
    static void OnApplicationPause(bool paused);

private:
    static inline std::optional<engine::rx::Subscription> pauseSubscription;
};

}  // namespace CommonLibrary
