/*
 * Joins a run's fields into one line of space-separated key=value pairs, with no quoting and no
 * newline at the end.
 */
#include "app/autoplay/RunRecord.h"

#include <cstdio>

namespace app {
namespace {
// Gives one decimal where std::to_string would give six: -123.456 becomes -123.5. The buffer holds
// 31 characters, and snprintf never writes past it.
std::string Height(float y) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", y);
    return text;
}
}  // namespace

std::string RunRecord::Line() const {
    return "level=" + std::to_string(level) + " try=" + std::to_string(attempt) + " stage=" + stage +
           " result=" + (won ? "won" : "lost") + " humans_max=" + std::to_string(humansMax) +
           " coins=" + std::to_string(coins) + " goal_gates=" + std::to_string(goalGates) +
           " frames=" + std::to_string(frames) + " paid=" + std::to_string(paid) +
           " play_frames=" + std::to_string(playFrames) + " end_y=" + Height(endY) + " money=" + std::to_string(money) +
           " bought=" + std::to_string(bought);
}

}  // namespace app
