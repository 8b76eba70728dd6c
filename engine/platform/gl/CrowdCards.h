#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include <glm/glm.hpp>

#include "engine/platform/gl/ModelLibrary.h"

namespace engine {

// A crowd member small on screen: each round part is one card, four corners the vertex stage
// turns to face the camera round the part's axis. A capsule seen from anywhere has the outline
// of its axis thickened by its radius, a sphere that of a disc, so the fragment stage cuts out
// the part's true outline and lights the surface under each pixel: rounder than any facets, at
// two triangles a part.
struct CrowdCardVertex {
    // The part's axis at rest, in the model's units: the centres of its two end caps (the same
    // point for a sphere).
    glm::vec3 from, to;
    glm::vec4 paint;  // as CrowdVertex has it
    glm::vec3 joint;
    glm::vec3 swing;
    // x: -1 at the `from` end, 1 at the `to` end; y: -1 or 1 across the axis; z: the radius.
    glm::vec3 corner;
};

struct CrowdCards {
    std::vector<CrowdCardVertex> vertices;
    std::vector<std::uint32_t> indices;
};

// The model's parts as cards. A capsule's radius is that of its wider round axis; any part
// that is not a capsule is taken as a sphere as wide as its widest axis.
CrowdCards BuildCrowdCards(std::span<const ModelPart> parts);
// The whole model as one card, for an outline too soft to show its limbs (a shadow on the
// backdrop): an upright capsule from the model's lowest point to its highest, as wide as its
// widest part, that does not swing. Two triangles a member instead of two a part.
CrowdCards BuildCrowdOutlineCard(std::span<const ModelPart> parts);

}  // namespace engine
