#pragma once
#include <chrono>

namespace app {

// The wall time of frames for the trace's frame_ms: milliseconds since the last lap, or since
// the stopwatch was made.
class FrameStopwatch {
public:
    double Lap() {
        const auto now = std::chrono::steady_clock::now();
        const double ms = std::chrono::duration<double, std::milli>(now - last_).count();
        last_ = now;
        return ms;
    }

private:
    std::chrono::steady_clock::time_point last_ = std::chrono::steady_clock::now();
};

}  // namespace app
