#pragma once

namespace engine {
class World;
}

namespace Vantrel::Controller {

// The physics layers of the run. The course sits in the default layer; humans touch only the
// course, so a crowd of hundreds never tests its members against each other or the ball.
namespace PhysicsLayers {
inline constexpr int COURSE = 0;
inline constexpr int PLAYER = 8;
inline constexpr int FALL_HUMAN = 9;

void Apply(engine::World& world);
}  // namespace PhysicsLayers

}  // namespace Vantrel::Controller
