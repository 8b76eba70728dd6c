#pragma once
#include <span>
#include <vector>

#include <glm/glm.hpp>

#include "engine/platform/gl/ModelLibrary.h"

namespace engine {

// A crowd member small on screen is one card facing the camera over its whole outline. A capsule
// seen from anywhere has the outline of its axis thickened by its radius, a sphere that of a disc,
// so the fragment stage finds the part nearest the eye under each pixel from the parts' axes,
// cuts out the member's true outline and lights that part's surface: rounder than any facets, at
// two triangles a member.
struct CrowdCardPart {
    // The part's axis at rest, in the model's units: the centres of its two end caps (the same
    // point for a sphere).
    glm::vec3 from, to;
    float radius;
    glm::vec4 paint;  // as CrowdVertex has it
    glm::vec3 joint;
    glm::vec3 swing;
};

// The model's parts as the card sees them. A capsule's radius is that of its wider round axis;
// any part that is not a capsule is taken as a sphere as wide as its widest axis.
std::vector<CrowdCardPart> BuildCrowdCards(std::span<const ModelPart> parts);
// The whole model as one part, for an outline too soft to show its limbs (a shadow on the
// backdrop): an upright capsule from the model's lowest point to its highest, as wide as its
// widest part, that does not swing.
std::vector<CrowdCardPart> BuildCrowdOutlineCard(std::span<const ModelPart> parts);

}  // namespace engine
