// A trigger sphere and a box touch exactly where Bullet's general convex search says they do:
// the box's margin rounds its edges and corners, so a sphere that only the sharp box would reach
// stays clear of it.
#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkPairDetector.h>
#include <BulletCollision/NarrowPhaseCollision/btPointCollector.h>
#include <BulletCollision/NarrowPhaseCollision/btVoronoiSimplexSolver.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/BulletMath.h"
#include "tests/engine/physics_fixture.h"

namespace engine::physics_test {
namespace {

constexpr float kRadius = 0.5f;
constexpr float kHalf = 1.0f;  // the box is 2 on every side

// Bullet's own answer for the sphere at `centre` and the box turned by `turn` about z at the origin.
bool BulletSaysTheyTouch(const glm::vec3& centre, float turnDegrees) {
    btSphereShape sphere(kRadius);
    btBoxShape box(btVector3(kHalf, kHalf, kHalf));
    box.setMargin(std::min(box.getMargin(), btScalar(kHalf)));  // as a box collider sets it
    btVoronoiSimplexSolver simplex;
    btGjkEpaPenetrationDepthSolver penetration;
    btGjkPairDetector search(&sphere, &box, &simplex, &penetration);
    btGjkPairDetector::ClosestPointInput input;
    input.m_transformA = btTransform(btQuaternion::getIdentity(), ToBullet(centre));
    input.m_transformB = btTransform(btQuaternion(btVector3(0, 0, 1), glm::radians(turnDegrees)));
    btPointCollector result;
    search.getClosestPoints(input, result, nullptr);
    return result.m_hasResult && result.m_distance <= 0;
}

TEST_F(PhysicsTest, ATriggerSphereTouchesABoxWhereBulletsSearchDoes) {
    const float diagonal2 = 1 / std::sqrt(2.0f), diagonal3 = 1 / std::sqrt(3.0f);
    const struct {
        const char* where;
        glm::vec3 centre;
        float turnDegrees;
        bool touches;
    } cases[] = {
        {"a face, 0.1 away", {kHalf + kRadius + 0.1f, 0, 0}, 0, false},
        {"a face, 0.1 into it", {kHalf + kRadius - 0.1f, 0, 0}, 0, true},
        {"an edge only the sharp box reaches", glm::vec3(kHalf, kHalf, 0) + 0.49f * diagonal2 * glm::vec3(1, 1, 0), 0,
         false},
        {"an edge, rounded as it is", glm::vec3(kHalf, kHalf, 0) + 0.45f * diagonal2 * glm::vec3(1, 1, 0), 0, true},
        {"a corner only the sharp box reaches", glm::vec3(kHalf) + 0.48f * diagonal3 * glm::vec3(1), 0, false},
        {"a corner, rounded as it is", glm::vec3(kHalf) + 0.45f * diagonal3 * glm::vec3(1), 0, true},
        {"the middle of the box", {0, 0, 0}, 0, true},
        {"the edge of a turned box", {std::sqrt(2.0f) * kHalf + 0.47f, 0, 0}, 45, true},
        {"clear of a turned box", {std::sqrt(2.0f) * kHalf + 0.5f, 0, 0}, 45, false},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(BulletSaysTheyTouch(c.centre, c.turnDegrees), c.touches) << c.where;
        World fresh;
        SceneObject& box = fresh.CreateObject("Box");
        box.GetTransform().SetRotation(glm::angleAxis(glm::radians(c.turnDegrees), glm::vec3(0, 0, 1)));
        box.AddComponent<BoxCollider>().size = glm::vec3(2 * kHalf);
        SceneObject& human = fresh.CreateObject("Human");
        human.GetTransform().SetPosition(c.centre);
        human.AddComponent<PhysicsBody>().useGravity = false;
        auto& sphere = human.AddComponent<SphereCollider>();
        sphere.radius = kRadius;
        sphere.isTrigger = true;
        auto& log = human.AddComponent<ContactLog>();
        fresh.Frame(kStep);
        EXPECT_EQ(log.Count("TriggerBegin Box"), c.touches ? 1 : 0) << c.where;
    }
}

}  // namespace
}  // namespace engine::physics_test
