/*
 * Keeps one vector of live particles per effect: bursts append to it, and the frame update ages,
 * moves and drops them. An effect is in the world's update walk only while it has work. Emitting
 * puts it there, and the update that finds the vector empty takes it out, so particles added by
 * another path would stay frozen until the next burst. Deactivation empties the vector at once.
 */
#include "engine/anim/ParticleEffect.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/gtc/constants.hpp>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace engine {
namespace {
constexpr float kGravity = 9.81f;
}

const SharedList<glm::vec4>& ParticleEffect::White() {
    static const SharedList<glm::vec4> white{glm::vec4(1.0f)};
    return white;
}

ParticleEffect::ParticleEffect() : random_(static_cast<std::minstd_rand::result_type>(GetInstanceID())) {}

void ParticleEffect::Play(bool withChildren) {
    if (!withChildren) {
        Emit();
        return;
    }
    for (ParticleEffect* effect : GetSceneObject().GetComponentsInChildren<ParticleEffect>()) effect->Emit();
}

void ParticleEffect::Stop(bool withChildren) {
    if (!withChildren) {
        particles_.clear();
        return;
    }
    for (ParticleEffect* effect : GetSceneObject().GetComponentsInChildren<ParticleEffect>(true))
        effect->particles_.clear();
}

void ParticleEffect::OnStart() {
    if (playOnStart) Play(false);
}

void ParticleEffect::OnUpdate() {
    Simulate(Time::Delta());
    // A crowd's effects wait idle nearly all the time: an idle one costs the frame nothing.
    if (particles_.empty()) SetUpdating(false);
}

void ParticleEffect::OnDeactivate() { particles_.clear(); }

glm::vec3 ParticleEffect::RandomDirection() {
    // Uniform over the cap of the unit sphere within `spread` of +y.
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    // The cosine at the rim of the cap: spread 180 gives -1 (the whole sphere), 90 gives 0 (the
    // upper half), 0 gives 1 (straight up).
    const float minCos = std::cos(glm::radians(std::clamp(spread, 0.0f, 180.0f)));
    // Area on a sphere grows evenly with height, so the cosine is drawn evenly; drawing the angle
    // evenly would crowd directions around the axis.
    const float cosTheta = 1.0f - unit(random_) * (1.0f - minCos);
    const float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
    const float phi = unit(random_) * glm::two_pi<float>();
    return {sinTheta * std::cos(phi), cosTheta, sinTheta * std::sin(phi)};
}

void ParticleEffect::Emit() {
    if (!IsActiveAndEnabled()) return;
    // Only reports: the clamp below still applies, so -5 emits nothing and 3000 fills whatever
    // room is left.
    if (burstCount < 0 || burstCount > kMaxParticles) {
        Log::Error("ParticleEffect on \"" + GetSceneObject().GetName() + "\": burstCount " +
                   std::to_string(burstCount) + " must be 0 to " + std::to_string(kMaxParticles));
    }
    const int room = kMaxParticles - static_cast<int>(particles_.size());
    // With 1990 particles alive and a burstCount of 30, room is 10 and 10 are emitted.
    const int count = std::clamp(burstCount, 0, room);
    const glm::vec3 centre = GetTransform().GetPosition();
    const glm::quat rotation = GetTransform().GetRotation();
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    // An empty list would make size() - 1 wrap round, so the range falls back to 0 and the loop
    // uses white.
    std::uniform_int_distribution<std::size_t> pickColor(0, colors.empty() ? 0 : colors.size() - 1);
    particles_.reserve(particles_.size() + count);
    for (int i = 0; i < count; ++i) {
        const glm::vec3 direction = rotation * RandomDirection();
        Particle p;
        // Volume grows with the cube of the radius, so the cube root fills the sphere evenly: a
        // draw of 0.125 lands at half the radius.
        p.position = centre + direction * shapeRadius * std::cbrt(unit(random_));
        p.velocity = direction * startSpeed;
        p.color = colors.empty() ? glm::vec4(1.0f) : colors[pickColor(random_)];
        p.size = size;
        p.lifetime = lifetime;
        particles_.push_back(p);
    }
    if (!particles_.empty()) SetUpdating(true);
}

void ParticleEffect::Simulate(float dt) {
    const glm::vec3 fall(0.0f, -kGravity * gravity * dt, 0.0f);
    for (Particle& p : particles_) {
        p.age += dt;
        // Velocity changes before position, so each move already includes this step's fall.
        p.velocity += fall;
        p.position += p.velocity * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
}

}  // namespace engine
