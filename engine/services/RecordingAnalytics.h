#pragma once
#include <optional>
#include <vector>

#include "engine/services/Analytics.h"

namespace engine {

struct AnalyticsEvent {
    enum class Kind { GameStarted, GameFinished };
    Kind kind;
    std::optional<int> score;  // only for GameFinished

    bool operator==(const AnalyticsEvent&) const = default;
};

// Keeps every event sent, for tests to read.
class RecordingAnalytics final : public Analytics {
public:
    std::vector<AnalyticsEvent> events;

    void GameStarted() override { events.push_back({AnalyticsEvent::Kind::GameStarted, std::nullopt}); }
    void GameFinished(int score) override { events.push_back({AnalyticsEvent::Kind::GameFinished, score}); }
};

}  // namespace engine
