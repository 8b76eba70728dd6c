#pragma once
#include <filesystem>
#include <fstream>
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
    // False when `file` cannot be written; Error() says why.
    bool Open(const std::filesystem::path& file);
    const std::string& Error() const { return error_; }

    void Write(long long frame, const GameView::Snapshot& snapshot, double frameMs);
    // Puts what was written in the file now (a window run has no end to wait for).
    void Flush() { out_.flush(); }

private:
    std::ofstream out_;
    std::string error_;
};

}  // namespace app
