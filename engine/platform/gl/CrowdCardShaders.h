#pragma once
#include <span>
#include <string>

#include "engine/platform/gl/CrowdCards.h"

namespace engine::ShaderSources {

// The crowd's cards (CrowdCards.h), written for one model's parts, which they hold as constants.
// The vertex stage swings each part's axis as kCrowdVertex swings its vertices, carries it
// through the instance's model, `uShadow` and the view, and stands one card facing the camera
// over all the parts, leaning in depth as a plane fitted to their nearest points, so members hide
// each other about where their surfaces would while the depth test still comes before the
// fragments (a fragment stage writing its own depth would have every hidden pixel shaded). The
// fragment stage keeps the pixels within a radius of some part's axis and lights the surface of
// the part nearest the eye there by the scene's light.
std::string CrowdCardVertex(std::span<const CrowdCardPart> parts);
std::string CrowdCardFragment(std::span<const CrowdCardPart> parts);
// The same outline in `uFlatColor` alone: the members' shadows on the backdrop.
std::string CrowdCardFlatFragment(std::span<const CrowdCardPart> parts);

}  // namespace engine::ShaderSources
