#pragma once
#include <string_view>

namespace engine {

// How much the picture may cost, chosen from the driver's renderer name. A GPU smooths edges
// with multisampling almost for free; a renderer that rasterises on the CPU pays for every
// sample of every pixel (about three times the frame at four samples), and a crowd there would
// drop the game into slow motion, so it draws with hard edges instead.
struct RenderQuality {
    int multisamples = 4;
};

// True for the renderers that run on the CPU: Mesa's llvmpipe, softpipe and swrast, SwiftShader.
bool IsSoftwareRenderer(std::string_view rendererName);

RenderQuality QualityFor(std::string_view rendererName);

}  // namespace engine
