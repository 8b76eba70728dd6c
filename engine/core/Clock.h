#pragma once
#include <chrono>
#include <functional>

namespace engine {

// The wall clock (UTC), which a test can replace to move time as it needs.
namespace Clock {
using TimePoint = std::chrono::system_clock::time_point;

TimePoint Now();
// Replaces the system clock by `source`; an empty one restores it.
void Set(std::function<TimePoint()> source);
}  // namespace Clock

}  // namespace engine
