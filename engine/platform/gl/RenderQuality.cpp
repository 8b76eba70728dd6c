/*
 * Chooses the multisample count from the renderer name: one that contains a known software
 * renderer's name, in any letter case, gets 0, and every other name, even an empty one, keeps the
 * default of 4.
 */
#include "engine/platform/gl/RenderQuality.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

namespace engine {
namespace {

constexpr std::array<std::string_view, 4> kSoftwareNames = {"llvmpipe", "softpipe", "swrast", "swiftshader"};

}  // namespace

bool IsSoftwareRenderer(std::string_view rendererName) {
    std::string lower(rendererName);
    // std::tolower needs a value in the range of unsigned char, and a plain char may be negative.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    return std::any_of(kSoftwareNames.begin(), kSoftwareNames.end(),
                       [&](std::string_view name) { return lower.find(name) != std::string::npos; });
}

RenderQuality QualityFor(std::string_view rendererName) {
    if (IsSoftwareRenderer(rendererName)) return {.multisamples = 0};
    return {};
}

}  // namespace engine
