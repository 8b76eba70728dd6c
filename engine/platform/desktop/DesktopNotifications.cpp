/*
 * Queues reminders and hands the due ones to libnotify, keeping a reference to each one shown so
 * that it can be closed later. Schedule only fills the queue; ShowDue takes out what is due and
 * passes it to Show, which stores the shown object in shown_. When ready_ is false, reminders are
 * still queued and taken out, but nothing appears.
 */
#include "engine/platform/desktop/DesktopNotifications.h"

#include <libnotify/notify.h>

#include "engine/core/Log.h"
#include "engine/scene/Resources.h"

namespace engine {
namespace {

std::string IconFile(const std::string& name) {
    if (name.empty()) return {};
    const auto file = Resources::Locate(name, ".png");
    // The path is made absolute because the notification service is another process with its own
    // working directory.
    return file ? std::filesystem::absolute(*file).string() : std::string();
}

}  // namespace

DesktopNotifications::DesktopNotifications(const std::string& applicationName) {
    ready_ = notify_init(applicationName.c_str());
    if (!ready_) Log::Error("notifications: libnotify does not start; reminders are not shown");
}

DesktopNotifications::~DesktopNotifications() {
    // Closing the shown notifications still needs libnotify, so this comes before it shuts down.
    CancelAll();
    if (ready_) notify_uninit();
}

void DesktopNotifications::CreateChannel(std::string_view id, std::string_view, std::string_view) {
    channelId_ = std::string(id);
}

int DesktopNotifications::Schedule(const Notification& notification) { return queue_.Add(notification); }

void DesktopNotifications::CancelAll() {
    queue_.Clear();
    for (NotifyNotification* shown : shown_) {
        if (ready_) notify_notification_close(shown, nullptr);
        g_object_unref(G_OBJECT(shown));
    }
    shown_.clear();
}

void DesktopNotifications::ShowDue(std::chrono::system_clock::time_point now) {
    for (const ReminderQueue::Entry& due : queue_.TakeDue(now)) Show(due.notification);
}

void DesktopNotifications::Show(const Notification& notification) {
    if (!ready_) return;
    const std::string icon = IconFile(notification.largeIcon.empty() ? notification.smallIcon : notification.largeIcon);
    NotifyNotification* shown = notify_notification_new(notification.title.c_str(), notification.text.c_str(),
                                                        icon.empty() ? nullptr : icon.c_str());
    notify_notification_set_urgency(shown, NOTIFY_URGENCY_NORMAL);
    // A notification without a channel of its own takes the one created last.
    const std::string& entry = notification.channelId.empty() ? channelId_ : notification.channelId;
    // The hint takes over the new variant's floating reference, so there is nothing to release
    // here.
    if (!entry.empty()) notify_notification_set_hint(shown, "desktop-entry", g_variant_new_string(entry.c_str()));
    GError* error = nullptr;
    if (!notify_notification_show(shown, &error)) {
        // Only the first failure is logged, while later reminders are still tried.
        if (!reportedFailure_)
            Log::Error(std::string("notifications: \"") + notification.title +
                       "\" cannot be shown: " + (error ? error->message : "no notification service"));
        reportedFailure_ = true;
        if (error) g_error_free(error);
        g_object_unref(G_OBJECT(shown));
        return;
    }
    shown_.push_back(shown);
}

}  // namespace engine
