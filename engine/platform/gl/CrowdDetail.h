#pragma once
#include <array>
#include <cstddef>
#include <limits>

namespace engine {

// How a crowd member is drawn follows how big it is on the screen. Level 0, close up, is the
// model as its parts are built. Level 1 serves every member at most kCrowdDetailLimit[1] pixels
// per unit, where play puts the crowd: three cards facing the camera (its head, its upper half,
// its legs) whose fragments cut out and light its parts' exact outlines (CrowdCards.h), so a
// member costs six triangles however many facets its parts would need.
inline constexpr int kCrowdDetailLevels = 2;
// The most pixels a unit of the model spans on the screen at each level; level 0 has no bound.
inline constexpr std::array<float, kCrowdDetailLevels> kCrowdDetailLimit = {std::numeric_limits<float>::infinity(),
                                                                            64.0f};

// Pixels that one unit of a model scaled by `scale` spans at `depth` in front of the camera,
// whose focal length is `focalPixels`; infinite at or behind the camera.
float PixelsPerUnit(float scale, float depth, float focalPixels);

// The coarsest level whose bound still holds a member that many pixels per unit.
int CrowdDetailLevel(float pixelsPerUnit);

// The crowd's shadow on the backdrop is one soft mass once members crowd together, and each
// shadow costs its whole area again: past this many members, only every so many cast one.
inline constexpr std::size_t kMostBackdropShadows = 300;
// Every how many of `members` (nearest first) cast a shadow on the backdrop: one in however
// many keeps the casters within kMostBackdropShadows.
std::size_t BackdropShadowEvery(std::size_t members);

}  // namespace engine
