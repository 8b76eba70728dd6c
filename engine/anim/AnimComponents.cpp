/*
 * Ties each animation component type to the text name by which the registry knows it.
 */
#include "engine/anim/Animator.h"
#include "engine/anim/ParticleEffect.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine {

void RegisterAnimComponents(ComponentRegistry& registry) {
    registry.Register<Animator>("Animator");
    registry.Register<ParticleEffect>("ParticleEffect");
}

}  // namespace engine
