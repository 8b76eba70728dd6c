#pragma once
#include <random>
#include <span>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/SharedList.h"
#include "engine/scene/Fields.h"

namespace engine {

// One live particle, in world space.
struct Particle {
    glm::vec3 position{0.0f};
    glm::vec3 velocity{0.0f};
    glm::vec4 color{1.0f};
    float size = 0.0f;
    float age = 0.0f;
    float lifetime = 0.0f;
};

// A burst of particles from a sphere around its object, simulated on the CPU each
// frame so the renderer can draw them. Particles leave within `spread` degrees of the
// object's up axis (180: every way), each with one of `colors`, and fall by
// `gravity` × 9.81 m/s². Once emitted they no longer follow the object.
class ParticleEffect : public Component {
public:
    // Live particles of one effect at most; a burst beyond it is cut short.
    static constexpr int kMaxParticles = 2000;

    int burstCount = 30;
    float lifetime = 1.0f;
    float startSpeed = 5.0f;
    float size = 0.2f;
    float gravity = 1.0f;
    float shapeRadius = 0.2f;
    float spread = 180.0f;
    SharedList<glm::vec4> colors = White();
    bool playOnStart = false;

    ParticleEffect();

    // Emits a fresh burst (particles already in flight carry on); with children, the
    // effects on the objects below this one play too.
    void Play(bool withChildren = true);
    // Clears every particle.
    void Stop(bool withChildren = true);
    // True while any particle is alive.
    bool IsPlaying() const { return !particles_.empty(); }
    std::span<const Particle> Particles() const { return particles_; }

    static void Fields(FieldList<ParticleEffect>& f) {
        f.Add("burstCount", &ParticleEffect::burstCount);
        f.Add("lifetime", &ParticleEffect::lifetime);
        f.Add("startSpeed", &ParticleEffect::startSpeed);
        f.Add("size", &ParticleEffect::size);
        f.Add("gravity", &ParticleEffect::gravity);
        f.Add("shapeRadius", &ParticleEffect::shapeRadius);
        f.Add("spread", &ParticleEffect::spread);
        f.Add("colors", &ParticleEffect::colors);
        f.Add("playOnStart", &ParticleEffect::playOnStart);
    }

private:
    void OnStart() override;
    void OnUpdate() override;
    void OnDeactivate() override;
    void Emit();
    void Simulate(float dt);
    glm::vec3 RandomDirection();
    // The default colours, one list for every effect.
    static const SharedList<glm::vec4>& White();

    std::vector<Particle> particles_;
    // Its own generator, so effects never shift the game's random sequence.
    std::minstd_rand random_;
};

}  // namespace engine
