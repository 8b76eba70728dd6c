#pragma once
#include <chrono>
#include <string>
#include <string_view>

namespace engine {

// A local notification to show at a given time.
struct Notification {
    std::string title;
    std::string text;
    std::string smallIcon;
    std::string largeIcon;
    std::chrono::system_clock::time_point fireTime;
    std::string channelId;

    bool operator==(const Notification&) const = default;
};

// The device's local notifications.
class Notifications {
public:
    virtual ~Notifications() = default;
    virtual void CreateChannel(std::string_view id, std::string_view name, std::string_view description) = 0;
    // Returns the id of the scheduled notification.
    virtual int Schedule(const Notification& notification) = 0;
    // Cancels every notification of the game, scheduled or shown.
    virtual void CancelAll() = 0;
};

}  // namespace engine
