/*
 * Answers each request with 0 and logs only the first one's title, remembering that in a flag.
 */
#include "engine/platform/web/WebNotifications.h"

#include "engine/core/Log.h"

namespace engine {

int WebNotifications::Schedule(const Notification& notification) {
    if (!reported_)
        Log::Info("reminders are not supported in the browser; \"" + notification.title + "\" is not shown");
    reported_ = true;
    return 0;
}

}  // namespace engine
