/*
 * Returns the time from a replaceable source, or from the system clock while that source is empty.
 */
#include "engine/core/Clock.h"

namespace engine::Clock {
namespace {
std::function<TimePoint()>& Source() {
    static std::function<TimePoint()> source;
    return source;
}
}  // namespace

TimePoint Now() { return Source() ? Source()() : std::chrono::system_clock::now(); }

void Set(std::function<TimePoint()> source) { Source() = std::move(source); }

}  // namespace engine::Clock
