/*
 * Passes reminders on to the engine's notification service. The constructor creates a channel
 * under the application identifier and Set names the same identifier, so the two must stay equal.
 */
#include "game/services/Notification_Android.h"

#include <chrono>

#include "engine/services/Services.h"

namespace CommonLibrary {

Notification_Android::Notification_Android() {
    auto& info = engine::Services::SystemInfo();
    engine::Services::Notifications().CreateChannel(info.ApplicationIdentifier(), info.ProductName(),
                                                    info.ProductName());
}

void Notification_Android::Set(const std::string& pTitle, const std::string& pMessage, std::int32_t pElapsedTime) {
    engine::Notification notification;
    notification.title = pTitle;
    notification.text = pMessage;
    notification.smallIcon = SMALL_ICON;
    notification.largeIcon = LARGE_ICON;
    // The delay is in seconds from now and becomes an absolute time here: 3600 given at 10:00
    // makes the reminder due at 11:00.
    notification.fireTime = std::chrono::system_clock::now() + std::chrono::seconds(pElapsedTime);
    notification.channelId = engine::Services::SystemInfo().ApplicationIdentifier();
    engine::Services::Notifications().Schedule(notification);
}

void Notification_Android::RemoveAll() { engine::Services::Notifications().CancelAll(); }

}  // namespace CommonLibrary
