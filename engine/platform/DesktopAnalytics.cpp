/*
 * Writes analytics events to a local file, one JSON object per line. The public methods build an
 * event and pass it to Append, which stamps the UTC time and opens the file afresh for each, so
 * only the path is kept between calls.
 */
#include "engine/platform/DesktopAnalytics.h"

#include <chrono>
#include <ctime>
#include <fstream>

#include "engine/core/Log.h"

namespace engine {
namespace {

std::string UtcNow() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

}  // namespace

DesktopAnalytics::DesktopAnalytics(std::filesystem::path file) : file_(std::move(file)) {}

void DesktopAnalytics::GameStarted() { Append({{"event", "game_started"}}); }

void DesktopAnalytics::GameFinished(int score) { Append({{"event", "game_finished"}, {"score", score}}); }

void DesktopAnalytics::Append(nlohmann::json event) {
    event["time"] = UtcNow();
    std::error_code ignored;
    // A failure to make the directories is not handled here: it shows as a failed open, which the
    // check after the write reports.
    if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), ignored);
    std::ofstream out(file_, std::ios::app);
    out << event.dump() << '\n';
    if (!out) Log::Error("analytics: cannot append to " + file_.string() + "; the event " + event.dump() + " is lost");
}

}  // namespace engine
