#include <gtest/gtest.h>

#include "engine/scene/BlobShadows.h"

namespace engine {
namespace {

// A floor from x -12 to 12 at height 0, a gate from 2 to 6 at height 10, both 3 deep.
ShadowSurfaces Course() {
    ShadowSurfaces surfaces;
    surfaces.Add({-12, 12, -1.5f, 1.5f, 0});
    surfaces.Add({2, 6, -1.5f, 1.5f, 10});
    return surfaces;
}

TEST(ShadowSurfacesTest, TheSurfaceBelowIsTheHighestTopUnderThePointThatHoldsIt) {
    const ShadowSurfaces surfaces = Course();
    struct Case {
        glm::vec3 point;
        float top;  // -1: none
    } cases[] = {
        {{4, 12, 0}, 10},     // over the gate
        {{4, 10, 0}, 10},     // standing on it
        {{4, 9, 0}, 0},       // under the gate, over the floor
        {{0, 12, 0}, 0},      // beside the gate
        {{4, 12, 2}, -1},     // behind both
        {{13, 12, 0}, -1},    // beyond the floor's end
        {{0, -0.5f, 0}, -1},  // under the floor
    };
    for (const Case& c : cases) {
        const ShadowSurface* below = surfaces.Below(c.point);
        if (c.top < 0) {
            EXPECT_EQ(below, nullptr) << c.point.x << ", " << c.point.y << ", " << c.point.z;
        } else {
            ASSERT_NE(below, nullptr) << c.point.x << ", " << c.point.y << ", " << c.point.z;
            EXPECT_EQ(below->top, c.top) << c.point.x << ", " << c.point.y << ", " << c.point.z;
        }
    }
}

TEST(ShadowSurfacesTest, AShadowLiesStraightBelowAndFadesAndSpreadsWithHeight) {
    const ShadowSurfaces surfaces = Course();
    const auto onTop = surfaces.ShadowOf({-3, 0, 0.5f}, 2.0f);
    ASSERT_TRUE(onTop);
    EXPECT_EQ(onTop->centre, glm::vec3(-3, 0, 0.5f));
    EXPECT_FLOAT_EQ(onTop->strength, 1.0f);
    EXPECT_FLOAT_EQ(onTop->radius, 1.0f);

    const auto halfway = surfaces.ShadowOf({-3, ShadowSurfaces::kFadeHeight / 2, 0.5f}, 2.0f);
    ASSERT_TRUE(halfway);
    EXPECT_FLOAT_EQ(halfway->strength, 0.5f);
    EXPECT_GT(halfway->radius, onTop->radius);

    EXPECT_FALSE(surfaces.ShadowOf({-3, ShadowSurfaces::kFadeHeight, 0.5f}, 2.0f));
    EXPECT_FALSE(surfaces.ShadowOf({-3, 1, 0.5f}, 0.0f)) << "a caster of no size";
    EXPECT_FALSE(ShadowSurfaces().ShadowOf({-3, 1, 0.5f}, 2.0f)) << "nothing to fall on";
}

}  // namespace
}  // namespace engine
