#pragma once

namespace engine {

class World;

// A part of the engine that the frame loop drives (input, physics, UI events, tweens, the
// renderer, scene loading). Each hook runs at its place in World::Frame; systems run in the
// order they were first asked for. A folder above the core hooks into the frame this way, so
// the core knows none of them.
class WorldSystem {
public:
    virtual ~WorldSystem() = default;
    // Start of the frame, before anything else hears of it (the frame's input).
    virtual void FrameBegin() {}
    // After every live component's OnPause, with the same value.
    virtual void Paused(bool /*paused*/) {}
    // Around each fixed step: before the first OnFixedStep, and after the physics step.
    virtual void FixedStepBegin() {}
    virtual void FixedStepEnd() {}
    // One physics step, after every component's OnFixedStep; contacts are reported here.
    virtual void PhysicsStep(float /*dt*/) {}
    // Pointer events of the frame, before any component's OnUpdate.
    virtual void UiEvents() {}
    // Tweens and other animation, after the timed sequences.
    virtual void Animate(float /*dt*/) {}
    virtual void Render() {}
    // End of frame, after destructions (a requested scene load).
    virtual void FrameEnd() {}
};

}  // namespace engine
