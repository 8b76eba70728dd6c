#pragma once
#include <array>
#include <limits>

namespace engine {

// How finely a crowd member is drawn follows how big it is on the screen: level 0 is the model
// as its parts are built, each coarser level serves members at most half as big as the one
// before, with its round parts cut to as few facets as keep their outline within a fraction of
// a pixel of the true curve.
inline constexpr int kCrowdDetailLevels = 4;
// The most pixels a unit of the model spans on the screen at each level; level 0 has no bound.
inline constexpr std::array<float, kCrowdDetailLevels> kCrowdDetailLimit = {std::numeric_limits<float>::infinity(),
                                                                            64.0f, 32.0f, 16.0f};

// Pixels that one unit of a model scaled by `scale` spans at `depth` in front of the camera,
// whose focal length is `focalPixels`; infinite at or behind the camera.
float PixelsPerUnit(float scale, float depth, float focalPixels);

// The coarsest level whose bound still holds a member that many pixels per unit.
int CrowdDetailLevel(float pixelsPerUnit);

// The fewest facets round the axis (4, 6, 8 or 12) that keep the outline of a round part
// `radiusPixels` across on screen within the tolerance; 12 when none does.
int SlicesForRadius(float radiusPixels);

}  // namespace engine
