#pragma once
#include "engine/services/Notifications.h"

namespace engine {

// A page cannot show reminders while it is closed, so the browser build has none: scheduling
// one says so once in the log and keeps nothing.
class WebNotifications final : public Notifications {
public:
    void CreateChannel(std::string_view, std::string_view, std::string_view) override {}
    int Schedule(const Notification& notification) override;
    void CancelAll() override {}

private:
    bool reported_ = false;
};

}  // namespace engine
