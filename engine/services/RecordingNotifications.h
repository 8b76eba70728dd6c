/*
 * Copies each channel and notification into public vectors that can be read back, and hands out
 * ids from a counter. Nothing is dropped when a notification's fire time passes; the time is
 * stored with the rest and not acted on.
 */
#pragma once
#include <string>
#include <vector>

#include "engine/services/Notifications.h"

namespace engine {

// Keeps the channels and the notifications waiting to fire, for tests to read.
class RecordingNotifications final : public Notifications {
public:
    struct Channel {
        std::string id;
        std::string name;
        std::string description;

        bool operator==(const Channel&) const = default;
    };

    std::vector<Channel> channels;
    std::vector<Notification> scheduled;  // CancelAll() empties it
    int cancelAllCount = 0;

    void CreateChannel(std::string_view id, std::string_view name, std::string_view description) override {
        channels.push_back({std::string(id), std::string(name), std::string(description)});
    }
    int Schedule(const Notification& notification) override {
        scheduled.push_back(notification);
        return nextId++;
    }
    void CancelAll() override {
        scheduled.clear();
        ++cancelAllCount;
    }

private:
    // Not reset by CancelAll, so ids are not reused: two schedules, a cancel and one more give 1,
    // 2 and 3.
    int nextId = 1;
};

}  // namespace engine
