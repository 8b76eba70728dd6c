#include "engine/scene/Camera.h"

#include "engine/core/World.h"

namespace engine {

Camera* Camera::Main() {
    // Through the cameras' own list, which holds one or two, rather than the tag's.
    Camera* main = nullptr;
    World::Current().ForEachObjectOfType<Camera>([&main](Camera& camera) {
        const SceneObject& object = camera.GetSceneObject();
        if (!object.CompareTag("MainCamera")) return;
        if (!main || object.GetInstanceID() < main->GetSceneObject().GetInstanceID()) main = &camera;
    });
    return main;
}

}  // namespace engine
