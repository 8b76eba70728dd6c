/*
 * Each event is built as a JSON object, stamped with the time in Append and written through a
 * stream opened for that event alone, so no file stays open between events.
 */
#include "engine/platform/sdl/FileAnalytics.h"

#include <fcntl.h>
#include <unistd.h>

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
    // The text takes 20 characters and a terminating null, which fits the 32.
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

}  // namespace

FileAnalytics::FileAnalytics(std::filesystem::path file) : file_(std::move(file)) {}

void FileAnalytics::GameStarted() { Append({{"event", "game_started"}}); }

void FileAnalytics::GameFinished(int score) { Append({{"event", "game_finished"}, {"score", score}}); }

void FileAnalytics::Append(nlohmann::json event) {
    event["time"] = UtcNow();
    // A folder that cannot be made is not reported here: opening the file then fails and the check
    // at the end logs the lost event.
    std::error_code ignored;
    if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), ignored);
    // The player's own record: made readable by its owner only.
    if (const int fd = ::open(file_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600); fd >= 0) ::close(fd);
    std::ofstream out(file_, std::ios::app);
    out << event.dump() << '\n';
    if (!out) Log::Error("analytics: cannot append to " + file_.string() + "; the event " + event.dump() + " is lost");
}

}  // namespace engine
