/*
 * Holds reminders in the order they were added and gives out those whose fireTime is not after the
 * given time. Clearing the queue leaves the id counter alone, so ids are not reused after a
 * cancel.
 */
#include "engine/platform/desktop/ReminderQueue.h"

#include <algorithm>

namespace engine {

int ReminderQueue::Add(const Notification& notification) {
    waiting_.push_back({nextId_, notification});
    return nextId_++;
}

std::vector<ReminderQueue::Entry> ReminderQueue::TakeDue(std::chrono::system_clock::time_point now) {
    std::vector<Entry> due;
    std::erase_if(waiting_, [&](const Entry& e) {
        if (e.notification.fireTime > now) return false;
        due.push_back(e);
        return true;
    });
    // The sort is stable, so reminders with equal times keep the order they were added in.
    std::ranges::stable_sort(due, {}, [](const Entry& e) { return e.notification.fireTime; });
    return due;
}

}  // namespace engine
