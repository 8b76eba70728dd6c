#pragma once

namespace engine {

class World;

// A part of the engine that the frame loop drives (physics, UI events, tweens, the
// renderer). Each hook runs at its place in World::Frame; systems run in the order
// they were first asked for.
class WorldSystem {
public:
    virtual ~WorldSystem() = default;
    // One physics step, after every component's OnFixedStep; contacts are reported here.
    virtual void PhysicsStep(float /*dt*/) {}
    // Pointer events of the frame, before any component's OnUpdate.
    virtual void UiEvents() {}
    // Tweens and other animation, after the timed sequences.
    virtual void Animate(float /*dt*/) {}
    virtual void Render() {}
    // End of frame, after destructions.
    virtual void FrameEnd() {}
};

}  // namespace engine
