/*
 * Registers the scene component types under the names that files use, then calls the physics,
 * animation and UI modules. The registry's constructor runs this, so everything must go through
 * the reference it passes.
 */
#include "engine/scene/Backdrop.h"
#include "engine/scene/Camera.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/MeshRenderer.h"
#include "engine/scene/ShaftWalls.h"

namespace engine {

// Each module lists its own component types.
void RegisterPhysicsComponents(ComponentRegistry& registry);
void RegisterAnimComponents(ComponentRegistry& registry);
void RegisterUiComponents(ComponentRegistry& registry);

void RegisterEngineComponents(ComponentRegistry& registry) {
    registry.Register<Camera>("Camera");
    registry.Register<Light>("Light");
    registry.Register<Backdrop>("Backdrop");
    registry.Register<ShaftWalls>("ShaftWalls");
    registry.Register<MeshRenderer>("MeshRenderer");
    // On a name clash the earlier registration wins, so the types above take precedence.
    RegisterPhysicsComponents(registry);
    RegisterAnimComponents(registry);
    RegisterUiComponents(registry);
}

}  // namespace engine
