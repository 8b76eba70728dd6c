#pragma once
#include <span>
#include <string>

#include "engine/platform/gl/CrowdCards.h"

namespace engine::ShaderSources {

// A card of the crowd (CrowdCards.h), written for some of a model's parts, which it holds as
// constants. The vertex stage swings each part's axis as kCrowdVertex swings its vertices,
// carries it through the instance's model, `uShadow` and the view, and stands the card facing the
// camera over all those parts, its sides along and across the member's up axis as the camera
// sees it, leaning in depth as a plane fitted to their nearest points, so
// members hide each other about where their surfaces would while the depth test still comes
// before the fragments (a fragment stage writing its own depth would have every hidden pixel
// shaded). The fragment stage keeps the pixels within a radius of some part's axis and lights
// the surface of the part nearest the eye there by the scene's light.
std::string CrowdCardVertex(std::span<const CrowdCardPart> parts);
std::string CrowdCardFragment(std::span<const CrowdCardPart> parts);
// The same outline in `uFlatColor` alone: the members' shadows on the backdrop.
std::string CrowdCardFlatFragment(std::span<const CrowdCardPart> parts);

}  // namespace engine::ShaderSources
