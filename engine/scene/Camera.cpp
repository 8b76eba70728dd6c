/*
 * Picks the main camera by tag, passing over tagged objects whose camera is missing or awaiting
 * destruction.
 */
#include "engine/scene/Camera.h"

#include "engine/core/World.h"

namespace engine {

Camera* Camera::Main() {
    for (SceneObject* object : World::Current().FindObjectsWithTag("MainCamera"))
        if (auto* camera = object->GetComponent<Camera>(); camera && !camera->IsDestroyPending()) return camera;
    return nullptr;
}

}  // namespace engine
