#pragma once

namespace engine {

// How AddForce and AddTorque turn their argument into a change of velocity.
enum class ForceMode {
    Force,           // Δv = F / m × step: a push that lasts the whole step
    Acceleration,    // Δv = a × step, whatever the mass
    Impulse,         // Δv = F / m, at once
    VelocityChange,  // Δv = F, at once, whatever the mass
};

}  // namespace engine
