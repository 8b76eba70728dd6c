#pragma once
#include <chrono>
#include <string>
#include <vector>

#include "engine/platform/desktop/ReminderQueue.h"
#include "engine/services/Notifications.h"

typedef struct _NotifyNotification NotifyNotification;

namespace engine {

// Desktop notifications through libnotify. Scheduled ones wait in the process; the game's
// loop calls ShowDue while the game is paused, so a reminder appears at its time only if
// the game is still paused then. CancelAll forgets the waiting ones and closes those shown.
// Icons are image assets by name ("icon_notification_large" -> assets/icon_notification_large.png).
class DesktopNotifications final : public Notifications {
public:
    explicit DesktopNotifications(const std::string& applicationName);
    ~DesktopNotifications() override;
    DesktopNotifications(const DesktopNotifications&) = delete;
    DesktopNotifications& operator=(const DesktopNotifications&) = delete;

    void CreateChannel(std::string_view id, std::string_view name, std::string_view description) override;
    int Schedule(const Notification& notification) override;
    void CancelAll() override;

    void ShowDue(std::chrono::system_clock::time_point now);

private:
    void Show(const Notification& notification);

    bool ready_ = false;
    bool reportedFailure_ = false;
    std::string channelId_;
    ReminderQueue queue_;
    std::vector<NotifyNotification*> shown_;
};

}  // namespace engine
