#if defined(GATEFALL_HAS_WINDOW)
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>

#include "engine/platform/gl/CrowdDetail.h"
#include "engine/platform/gl/CrowdMesh.h"
#include "engine/platform/gl/ModelLibrary.h"

namespace engine {
namespace {

// Sizes worked by hand: the game's camera 36 behind the ball with a 55 degree view in a picture
// 960 high has a focal length of 480 / tan 27.5 = 922 pixels.
TEST(CrowdDetailTest, TheLevelFollowsTheSizeOnScreen) {
    struct Case {
        float scale, depth, focal;
        float pixelsPerUnit;
        int level;
    };
    const Case cases[] = {
        {1.8f, 36.0f, 922.0f, 46.1f, 1},   // a human of the crowd in play
        {1.8f, 10.0f, 922.0f, 166.0f, 0},  // one right in front of the camera
        {1.0f, 14.41f, 922.0f, 64.0f, 1},  // a level's bound belongs to it
        {1.8f, 90.0f, 922.0f, 18.4f, 2},  {1.8f, 200.0f, 922.0f, 8.3f, 3}, {1.0f, 1000.0f, 922.0f, 0.9f, 3},
    };
    for (const Case& c : cases) {
        const float pixels = PixelsPerUnit(c.scale, c.depth, c.focal);
        EXPECT_NEAR(pixels, c.pixelsPerUnit, 0.1f) << c.scale << " at " << c.depth;
        EXPECT_EQ(CrowdDetailLevel(pixels), c.level) << pixels << " pixels per unit";
    }
    EXPECT_EQ(CrowdDetailLevel(PixelsPerUnit(1.0f, 0.0f, 922.0f)), 0) << "at the camera";
}

// A facet's middle lies r (1 - cos(pi / n)) inside a circle of radius r.
TEST(CrowdDetailTest, RoundPartsGetTheFewestFacetsThatKeepTheirOutline) {
    struct Case {
        float radiusPixels;
        int slices;
    };
    const Case cases[] = {{1.0f, 4}, {2.0f, 4}, {3.0f, 6}, {9.6f, 8}, {20.0f, 12}, {300.0f, 12}};
    for (const Case& c : cases) EXPECT_EQ(SlicesForRadius(c.radiusPixels), c.slices) << c.radiusPixels << " pixels";
}

TEST(CrowdMeshTest, TheFinestLevelHoldsEveryPartAsItsPrimitiveAndCoarserOnesFewerVertices) {
    const auto parts = FindModel(kCrowdModel);
    ASSERT_FALSE(parts.empty());
    std::size_t vertices = 0;
    for (const ModelPart& part : parts) vertices += BuildPrimitive(part.mesh).vertices.size();
    std::size_t previous = vertices;
    EXPECT_EQ(BuildCrowdMesh(parts, 0).vertices.size(), vertices);
    for (int level = 1; level < kCrowdDetailLevels; ++level) {
        const std::size_t count = BuildCrowdMesh(parts, level).vertices.size();
        EXPECT_LT(count, previous) << "level " << level;
        previous = count;
    }
    EXPECT_LT(previous * 3, vertices) << "the coarsest level is a fraction of the finest";
}

// The vertex stage turns a vertex about its joint by phase times its swing (Rodrigues' formula);
// at every phase that must put it where the part's own matrix in that pose does.
glm::vec3 Swung(const CrowdVertex& v, float phase) {
    const float widest = glm::length(v.swing);
    if (widest == 0.0f) return v.position;
    const glm::vec3 axis = v.swing / widest, p = v.position - v.joint;
    const float angle = widest * phase, c = std::cos(angle), s = std::sin(angle);
    return v.joint + p * c + glm::cross(axis, p) * s + axis * glm::dot(axis, p) * (1.0f - c);
}

TEST(CrowdMeshTest, SwungVerticesLandWhereThePartsPoseWouldPutThem) {
    const auto parts = FindModel(kCrowdModel);
    const CrowdMesh mesh = BuildCrowdMesh(parts, 0);
    for (const float cycle : {0.0f, 0.1f, 0.25f, 0.6f, 0.75f}) {
        const ModelPose pose{true, cycle};
        std::size_t at = 0;
        for (const ModelPart& part : parts) {
            const glm::mat4 posed = PartMatrix(part, pose);
            for (const Vertex& v : BuildPrimitive(part.mesh).vertices) {
                const glm::vec3 expected(posed * glm::vec4(v.position, 1.0f));
                const glm::vec3 got = Swung(mesh.vertices[at++], SwingPhase(pose));
                ASSERT_LT(glm::length(got - expected), 1e-4f) << "cycle " << cycle << ", vertex " << at;
            }
        }
    }
}

// Each part is drawn in the material, a shade of it or its own colour, whatever the material.
TEST(CrowdMeshTest, PartsKeepTheirColourRules) {
    const auto parts = FindModel(kCrowdModel);
    const CrowdMesh mesh = BuildCrowdMesh(parts, 0);
    for (const glm::vec4 shirt : {glm::vec4(0.2f, 0.5f, 1.0f, 1.0f), glm::vec4(1.0f, 0.78f, 0.2f, 1.0f)}) {
        std::size_t at = 0;
        for (const ModelPart& part : parts) {
            const glm::vec3 expected(PartColorValue(part.color, shirt));
            for (std::size_t n = BuildPrimitive(part.mesh).vertices.size(); n > 0; --n, ++at) {
                const glm::vec4 paint = mesh.vertices[at].paint;
                ASSERT_LT(glm::length(glm::vec3(shirt) * paint.a + glm::vec3(paint) - expected), 1e-5f)
                    << "vertex " << at;
            }
        }
    }
}

TEST(CrowdMeshTest, AStandingMemberHasNoSwing) { EXPECT_EQ(SwingPhase({false, 0.3f}), 0.0f); }

}  // namespace
}  // namespace engine
#endif
