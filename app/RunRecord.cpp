/*
 * Joins one run's fields into a single line of space-separated key=value pairs, from level to
 * paid, with the result spelt won or lost.
 */
#include "app/RunRecord.h"

namespace app {

std::string RunRecord::Line() const {
    return "level=" + std::to_string(level) + " try=" + std::to_string(attempt) + " stage=" + stage +
           " result=" + (won ? "won" : "lost") + " humans_max=" + std::to_string(humansMax) +
           " coins=" + std::to_string(coins) + " goal_gates=" + std::to_string(goalGates) +
           " frames=" + std::to_string(frames) + " paid=" + std::to_string(paid);
}

}  // namespace app
