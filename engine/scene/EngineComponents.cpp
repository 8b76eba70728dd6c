#include "engine/scene/Camera.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/MeshRenderer.h"

namespace engine {

// Every engine component that asset files can name.
void RegisterEngineComponents(ComponentRegistry& registry) {
    registry.Register<Camera>("Camera");
    registry.Register<Light>("Light");
    registry.Register<MeshRenderer>("MeshRenderer");
}

}  // namespace engine
