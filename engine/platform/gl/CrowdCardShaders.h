#pragma once
#include <string>

namespace engine::ShaderSources {

// The crowd's cards (CrowdCards.h): the vertex stage swings a part's axis as kCrowdVertex swings
// its vertices, carries it through the instance's model and `uShadow`, and stands the card across
// it facing the camera, just in front of the part; the fragment stage keeps the pixels within a
// radius of the axis and lights the part's surface there by the scene's light.
std::string CrowdCardVertex();
std::string CrowdCardFragment();
// The same outline in `uFlatColor` alone: the members' shadows on the backdrop.
std::string CrowdCardFlatFragment();

}  // namespace engine::ShaderSources
