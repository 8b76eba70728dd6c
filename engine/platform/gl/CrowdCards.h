#pragma once
#include <span>
#include <vector>

#include <glm/glm.hpp>

#include "engine/platform/gl/ModelLibrary.h"

namespace engine {

// A crowd member small on screen is drawn on cards facing the camera, each over the whole outline
// of some of its parts. A capsule seen from anywhere has the outline of its axis thickened by its
// radius, a sphere that of a disc, so the fragment stage finds the part nearest the eye under
// each pixel from the parts' axes, cuts out their true outlines and lights that part's surface:
// rounder than any facets, at two triangles a card.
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
// The parts by the card that draws them: each ball on a card of its own, then the other parts
// whose middle lies above the model's middle on one card and the rest on another. A card leans in
// depth as a plane fitted to its parts, which a ball (a head) stands out of in front: on its own
// card it hides what lies behind it as it would. Each pixel of the halves tries fewer parts, over
// cards that waste less of their area than one over the whole model.
std::vector<std::vector<CrowdCardPart>> GroupCrowdCards(std::span<const CrowdCardPart> parts);
// The whole model as one part, for an outline too soft to show its limbs (a shadow on the
// backdrop): an upright capsule from the model's lowest point to its highest, as wide as its
// widest part, that does not swing.
std::vector<CrowdCardPart> BuildCrowdOutlineCard(std::span<const ModelPart> parts);

}  // namespace engine
