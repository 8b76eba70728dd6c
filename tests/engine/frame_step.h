#pragma once
// One frame at 60 a second: the step the engine tests advance their worlds by.
namespace engine {
inline constexpr float kFrame = 1.0f / 60;
}  // namespace engine
