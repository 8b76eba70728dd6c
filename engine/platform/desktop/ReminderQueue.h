#pragma once
#include <chrono>
#include <cstddef>
#include <vector>

#include "engine/services/Notifications.h"

namespace engine {

// Notifications waiting for their time, kept in the process.
class ReminderQueue {
public:
    struct Entry {
        int id;
        Notification notification;
    };

    // Returns the new entry's id (1, 2, ...).
    int Add(const Notification& notification);
    // Those whose time has come, earliest first; each leaves the queue.
    std::vector<Entry> TakeDue(std::chrono::system_clock::time_point now);
    void Clear() { waiting_.clear(); }
    std::size_t Size() const { return waiting_.size(); }

private:
    std::vector<Entry> waiting_;
    int nextId_ = 1;
};

}  // namespace engine
