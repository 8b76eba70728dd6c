/*
 * Finds a scene object by name and plays its particle effect; a missing object and an object
 * without an effect log the same error, and the caller simply carries on.
 */
#include "game/ui/SceneParticle.h"

#include <string>

#include "engine/anim/ParticleEffect.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace Vantrel::UI {

void PlaySceneParticle(std::string_view objectName) {
    engine::SceneObject* object = engine::Find(objectName);
    engine::ParticleEffect* effect = object ? object->GetComponent<engine::ParticleEffect>() : nullptr;
    if (!effect) {
        engine::Log::Error("no particle effect on a scene object named \"" + std::string(objectName) + "\"");
        return;
    }
    effect->Play();
}

}  // namespace Vantrel::UI
