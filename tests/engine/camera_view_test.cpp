#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/scene/CameraProjection.h"

namespace engine {
namespace {

constexpr float kPortrait = 9.0f / 16.0f;

TEST(ViewReachBelowTest, HandWorkedCameras) {
    struct Case {
        const char* name;
        glm::vec3 camera, euler;
        float fieldOfView;
        glm::vec3 point;
        float below;
    };
    const Case cases[] = {
        // Level, 10 back, 90 degrees: the bottom edge drops one unit per unit forward.
        {"level", {0, 0, -10}, {0, 0, 0}, 90.0f, {0, 0, 0}, 10.0f},
        // Only the camera's distance to the plane counts, not the point's sideways place.
        {"level, point aside", {0, 0, -10}, {0, 0, 0}, 90.0f, {3, 0, 0}, 10.0f},
        // 36 back, 4 up, pitched 20 down, 55 wide: 36 tan(47.5) - 4.
        {"pitched", {0, 4, -36}, {20, 0, 0}, 55.0f, {0, 0, 0}, 36.0f * std::tan(glm::radians(47.5f)) - 4.0f},
        // The same camera 100 units down the course.
        {"pitched, lower",
         {0, -96, -36},
         {20, 0, 0},
         55.0f,
         {0, -100, 0},
         36.0f * std::tan(glm::radians(47.5f)) - 4.0f},
        // A point under the picture is below its bottom edge.
        {"point under the picture", {0, 0, -10}, {0, 0, 0}, 90.0f, {0, -20, 0}, -10.0f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(ViewReachBelow(c.camera, QuatFromEuler(c.euler), c.fieldOfView, c.point), c.below, 1e-3f) << c.name;
}

TEST(ViewReachBelowTest, AnEdgeThatNeverMeetsTheCourseShowsAllOfIt) {
    // Pitched 60 down with a 90 degree view: the bottom edge points backwards, away from the plane.
    EXPECT_TRUE(std::isinf(ViewReachBelow({0, 0, -10}, QuatFromEuler({60, 0, 0}), 90.0f, {0, 0, 0})));
}

TEST(IsInViewTest, InsideTheEdgesInFrontOfTheCamera) {
    // Level camera at the origin, 90 degrees tall, portrait: at 10 ahead the picture spans
    // y -10..10 and x -5.625..5.625.
    const glm::mat4 view = ViewMatrix({0, 0, 0}, QuatFromEuler({0, 0, 0}));
    const glm::mat4 projection = ProjectionMatrix(90.0f, kPortrait, 0.3f, 400.0f);
    struct Case {
        glm::vec3 point;
        bool inView;
    };
    const Case cases[] = {
        {{0, 0, 10}, true},     {{0, 9.9f, 10}, true}, {{0, 10.1f, 10}, false}, {{5.5f, 0, 10}, true},
        {{5.8f, 0, 10}, false}, {{0, 0, -10}, false},  {{0, 0, 0.1f}, false},   {{0, 0, 500}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsInView(view, projection, c.point), c.inView) << c.point.x << ", " << c.point.y << ", " << c.point.z;
}

}  // namespace
}  // namespace engine
