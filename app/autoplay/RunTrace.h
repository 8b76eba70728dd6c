#pragma once
#include <cstdio>
#include <filesystem>
#include <string>

#include "app/GameView.h"

namespace app {

// One JSON object per frame, one per line: the frame, the game time, the frame's wall time in
// milliseconds (before the world caps its step), the run-state flags, the
// crowd, the ball, the player object's steering, the camera, the dialog in front, the run's
// coin and bonus-gate counters, and what the picture shows: the course below the ball, the
// humans in view, the gain label and the dialog's texts.
class RunTrace {
public:
    RunTrace() = default;
    ~RunTrace();
    RunTrace(const RunTrace&) = delete;
    RunTrace& operator=(const RunTrace&) = delete;

    // False when `file` cannot be written; Error() says why. A pipe that nobody reads is
    // refused at once instead of waited for.
    bool Open(const std::filesystem::path& file);
    // Says why the file could not be opened or written, naming it.
    const std::string& Error() const { return error_; }
    // False once a write has failed (a full disk); nothing more is written then.
    bool Ok() const { return error_.empty(); }

    void Write(long long frame, const GameView::Snapshot& snapshot, double frameMs);
    // Puts what was written in the file now (a window run has no end to wait for).
    void Flush();
    // Writes what is left and closes the file; false when any write failed.
    bool Close();

private:
    void Failed(const char* what);

    std::FILE* out_ = nullptr;
    std::filesystem::path file_;
    std::string error_;
};

}  // namespace app
