#pragma once
#include "game/services/INotification.h"

namespace CommonLibrary {

// Reminders through the engine's notification service, on the application's own channel.
class Notification_Android : public INotification {
public:
    static constexpr const char* SMALL_ICON = "icon_notification_small";
    static constexpr const char* LARGE_ICON = "icon_notification_large";

    Notification_Android();  // registers the channel
    void Set(const std::string& pTitle, const std::string& pMessage, std::int32_t pElapsedTime) override;
    void RemoveAll() override;
};

}  // namespace CommonLibrary
