#include "engine/scene/ComponentRegistry.h"

namespace engine {

void RegisterAnimComponents(ComponentRegistry& /*registry*/) {}

}  // namespace engine
