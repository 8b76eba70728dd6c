#pragma once
#include <memory>

#include <glm/glm.hpp>

#include "engine/scene/Material.h"

namespace engine::testing {

// A plain material of one colour, for meshes whose pixels a test looks for.
inline MaterialRef Colored(glm::vec4 color) {
    auto material = std::make_shared<Material>();
    material->color = color;
    return material;
}

}  // namespace engine::testing
