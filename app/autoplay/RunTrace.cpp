/*
 * Appends one JSON line per Write to a buffered stream that Open sets up from a path. The first
 * failure is kept as text, and from then on Ok() is false, Write and Flush do nothing more and
 * Close returns false. While no stream is open, writes are skipped without an error.
 */
#include "app/autoplay/RunTrace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstring>

#include <nlohmann/json.hpp>

namespace app {

// A failure to write the last buffered lines goes unreported here; Close() is the call that tells.
RunTrace::~RunTrace() {
    if (out_) std::fclose(out_);
}

bool RunTrace::Open(const std::filesystem::path& file) {
    file_ = file;
    // Without a reader a pipe would hold a plain open for ever; non-blocking, it fails at once.
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0) {
        error_ = file.string() + ": cannot be written: " +
                 (errno == ENXIO ? std::string("it is a pipe that nobody reads") : std::strerror(errno));
        return false;
    }
    // Open, a pipe's reader sets the pace: a write waits for it instead of failing.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    // A reader that goes away makes the next write fail (and be reported) instead of ending the game.
    if (struct stat info{}; ::fstat(fd, &info) == 0 && S_ISFIFO(info.st_mode)) std::signal(SIGPIPE, SIG_IGN);
    // Once fdopen succeeds the stream owns the descriptor and fclose closes it too; until then it
    // has to be closed by hand.
    out_ = ::fdopen(fd, "wb");
    if (!out_) {
        ::close(fd);
        Failed("cannot be written");
    }
    return Ok();
}

// Later failures leave the first message standing.
void RunTrace::Failed(const char* what) {
    if (!Ok()) return;
    error_ = file_.string() + ": " + what + ": " + std::strerror(errno);
}

void RunTrace::Flush() {
    if (out_ && Ok() && std::fflush(out_) != 0) Failed("writing the trace failed");
}

bool RunTrace::Close() {
    if (!out_) return Ok();
    Flush();
    if (std::fclose(out_) != 0) Failed("closing the trace failed");
    // fclose ends the stream even when it fails, so the pointer is dropped either way; otherwise
    // the destructor would close it a second time.
    out_ = nullptr;
    return Ok();
}

void RunTrace::Write(long long frame, const GameView::Snapshot& s, double frameMs) {
    if (!out_ || !Ok()) return;
    // The ordered type keeps the keys as listed here. JSON has no infinity, so a view_below that
    // is not finite is written as the word all.
    nlohmann::ordered_json line = {
        {"frame", frame},
        {"time", s.gameTime},
        {"frame_ms", frameMs},
        {"GAME_IS_READY", s.gameIsReady},
        {"IS_PLAYING", s.isPlaying},
        {"IS_GOALED", s.isGoaled},
        {"IS_GAMEOVER", s.isGameOver},
        {"IS_PLAYER_WON", s.isPlayerWon},
        {"IS_COLIDING_GATE", s.isColidingGate},
        {"crowd", s.crowd},
        {"living_humans", s.livingHumans},
        {"ball_y", s.ballY},
        {"ball_velocity_y", s.ballVelocityY},
        {"player_x", s.playerX},
        {"camera_y", s.cameraY},
        {"field_of_view", s.fieldOfView},
        {"dialog", s.dialog ? std::string(Vantrel::Manager::DialogIdName(*s.dialog)) : std::string("none")},
        {"CorrectedCoinInLevel", s.coins},
        {"BreakedGoalGateCounteInLevel", s.goalGates},
        {"view_below",
         std::isfinite(s.viewBelow) ? nlohmann::ordered_json(s.viewBelow) : nlohmann::ordered_json("all")},
        {"humans_in_view", s.humansInView},
        {"gain_label", s.gainLabel},
    };
    // Made an object up front, so a frame without dialog texts gives {} and not null.
    nlohmann::ordered_json texts = nlohmann::ordered_json::object();
    for (const auto& [path, text] : s.dialogTexts) texts[path] = text;
    line["dialog_texts"] = std::move(texts);
    auto rect = [](const engine::Rect& r) { return nlohmann::ordered_json{r.min.x, r.min.y, r.max.x, r.max.y}; };
    line["screen"] = {s.screenSize.x, s.screenSize.y};
    line["safe_area"] = rect(s.safeArea);
    line["ui_bounds"] = s.uiBounds ? rect(*s.uiBounds) : nlohmann::ordered_json(nullptr);
    const std::string text = line.dump() + '\n';
    // The stream buffers, so a full disk may show only some lines later, or first in Flush or
    // Close.
    if (std::fwrite(text.data(), 1, text.size(), out_) != text.size()) Failed("writing the trace failed");
}

}  // namespace app
