#include "engine/scene/ComponentRegistry.h"

namespace engine {

void RegisterEngineComponents(ComponentRegistry& /*registry*/) {}

}  // namespace engine
