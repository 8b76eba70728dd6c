#pragma once
#include <filesystem>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/services/Analytics.h"

namespace engine {

// Appends each event as one JSON line to a file (analytics.jsonl in the data folder):
//   {"event":"game_started","time":"2024-05-01T12:00:00Z"}
//   {"event":"game_finished","score":3,"time":"2024-05-01T12:01:10Z"}
// A file that cannot be written is reported and the game goes on.
class FileAnalytics final : public Analytics {
public:
    static constexpr std::string_view kFileName = "analytics.jsonl";

    explicit FileAnalytics(std::filesystem::path file);

    void GameStarted() override;
    void GameFinished(int score) override;

private:
    void Append(nlohmann::json event);

    std::filesystem::path file_;
};

}  // namespace engine
