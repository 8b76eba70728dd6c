/*
 * Checks that QualityFor picks the multisample count from the renderer's name alone: 0 for
 * software renderers, 4 for the rest.
 */
#if defined(GATEFALL_HAS_WINDOW)
#include <gtest/gtest.h>

#include <string_view>

#include "engine/platform/gl/RenderQuality.h"

namespace engine {
namespace {

TEST(RenderQualityTest, RenderersOnTheCpuDrawWithHardEdgesAndGpusSmoothThem) {
    struct Case {
        std::string_view renderer;
        int multisamples;
    };
    // The telling word may sit deep inside a name, as in the ANGLE string. "LLVM" by itself must
    // not count as software, since the Radeon driver's name carries it too.
    const Case cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", 0},
        {"softpipe", 0},
        {"Software Rasterizer (swrast)", 0},
        {"Google SwiftShader", 0},
        {"ANGLE (Google, Vulkan 1.3.0 (SwiftShader Device (Subzero)), SwiftShader driver)", 0},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", 4},
        {"AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6, DRM 3.49)", 4},
        {"NVIDIA GeForce GTX 1660/PCIe/SSE2", 4},
        {"WebKit WebGL", 4},
        {"", 4},
    };
    for (const Case& c : cases) EXPECT_EQ(QualityFor(c.renderer).multisamples, c.multisamples) << c.renderer;
}

}  // namespace
}  // namespace engine
#endif
