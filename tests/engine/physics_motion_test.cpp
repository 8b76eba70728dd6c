/*
 * Checks how bodies move: what forces, torques, gravity and drag do to velocity, and how poses
 * pass between transforms and the simulation. A test sets its input, runs one or more steps and
 * compares the result with a value worked out by hand from the step length. Forces are queued and
 * count in the next Step, so velocities are read after it. The bodies mostly come from
 * FloatingBody, which takes away gravity and angular drag so that only the effect under test
 * remains.
 */
#include <cmath>
#include <ostream>

#include "engine/core/Log.h"
#include "tests/engine/physics_fixture.h"

namespace engine::physics_test {
namespace {

// --- Forces and torques -------------------------------------------------------

struct ForceCase {
    // Also becomes part of the generated test's name, so it may hold only letters, digits and
    // underscores.
    const char* name;
    ForceMode mode;
    glm::vec3 expected;  // velocity after one step from rest
};
// GoogleTest finds this by argument lookup, so it has to stay in the namespace of ForceCase.
// Without it a failure would show the raw bytes of the struct.
void PrintTo(const ForceCase& c, std::ostream* out) { *out << c.name; }

// Not 1, so that the modes which divide by mass give other results than those which do not.
constexpr float kMass = 2.0f;
constexpr glm::vec3 kForce{3.0f, -6.0f, 1.5f};

class ForceModes : public PhysicsTest, public ::testing::WithParamInterface<ForceCase> {};

TEST_P(ForceModes, VelocityAfterOneStepFromRest) {
    SceneObject& ball = MakeObject("Ball");
    PhysicsBody& body = FloatingBody(ball);
    body.mass = kMass;
    Sphere(ball);
    body.AddForce(kForce, GetParam().mode);
    Step();
    const glm::vec3 v = body.GetVelocity();
    const glm::vec3 expected = GetParam().expected;
    // Compared exactly, so the engine's arithmetic has to round just as the table's does.
    // Reordering the division and multiplication on either side may change the last bit.
    EXPECT_EQ(v.x, expected.x);
    EXPECT_EQ(v.y, expected.y);
    EXPECT_EQ(v.z, expected.z);
    // The body moves by that velocity over the step.
    EXPECT_NEAR(ball.GetTransform().GetPosition().y, expected.y * World::kFixedDelta, 1e-5f);
}

// For the y part of -6 and a mass of 2 the rows give -3 * kStep, -6 * kStep, -3 and -6. Only Force
// and Acceleration scale with the step, and only Force and Impulse with the mass.
INSTANTIATE_TEST_SUITE_P(Table, ForceModes,
                         ::testing::Values(ForceCase{"Force", ForceMode::Force, kForce / kMass* World::kFixedDelta},
                                           ForceCase{"Acceleration", ForceMode::Acceleration,
                                                     kForce* World::kFixedDelta},
                                           ForceCase{"Impulse", ForceMode::Impulse, kForce / kMass},
                                           ForceCase{"VelocityChange", ForceMode::VelocityChange, kForce}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, ForcesOfOneStepAddUpAndAreUsedOnce) {
    SceneObject& ball = MakeObject("Ball");
    PhysicsBody& body = FloatingBody(ball);
    Sphere(ball);
    // The call without a mode acts as a Force and adds 10 * kStep at mass 1, while the velocity
    // change adds its full 10.
    body.AddForce({0, 10, 0});
    body.AddForce({0, 10, 0}, ForceMode::VelocityChange);
    Step();
    EXPECT_FLOAT_EQ(body.GetVelocity().y, 10 + 10 * kStep);
    // Nothing is added before this step. A force that was kept would raise the velocity by another
    // 10 * kStep.
    Step();
    EXPECT_FLOAT_EQ(body.GetVelocity().y, 10 + 10 * kStep);
}

TEST_F(PhysicsTest, TorqueGoesThroughTheInertiaTensorForForceAndImpulse) {
    // A solid sphere: I = 2/5 m r² = 0.2 for m = 2, r = 0.5.
    constexpr float kInertia = 0.2f;
    struct Case {
        ForceMode mode;
        float expected;  // angular velocity about y after one step from rest, for a torque of 1
    };
    // With a torque of 1, Force gives 5 * kStep and Impulse gives 5. The other two modes leave the
    // inertia out.
    const Case cases[] = {{ForceMode::Force, kStep / kInertia},
                          {ForceMode::Acceleration, kStep},
                          {ForceMode::Impulse, 1 / kInertia},
                          {ForceMode::VelocityChange, 1}};
    for (const Case& c : cases) {
        SceneObject& ball = MakeObject("Ball");
        PhysicsBody& body = FloatingBody(ball);
        body.mass = kMass;
        // Well above 5, the largest result in the table, so that the cap plays no part.
        body.maxAngularVelocity = 100;
        Sphere(ball);
        body.AddTorque({0, 1, 0}, c.mode);
        Step();
        // The tolerance grows with the expected value, so small and large results are held to the
        // same relative precision.
        EXPECT_NEAR(body.GetAngularVelocity().y, c.expected, c.expected * 1e-5f) << static_cast<int>(c.mode);
        // Each ball is made at the origin, so one left behind would overlap the next and push it.
        world.Destroy(ball);
    }
}

TEST_F(PhysicsTest, MassChangedByCodeCountsFromTheNextForce) {
    SceneObject& block = MakeObject("CenterCube");
    PhysicsBody& body = FloatingBody(block);
    Box(block, glm::vec3(1.0f));
    // Lets the simulation take in the old mass first. After that 8 / 4 must give 2, where a stale
    // mass of 1 would give 8.
    Step();
    body.mass = 4;
    body.AddForce({0, 8, 0}, ForceMode::Impulse);
    Step();
    EXPECT_FLOAT_EQ(body.GetVelocity().y, 2);
}

TEST_F(PhysicsTest, MaximumAngularVelocityHoldsAfterALargeTorque) {
    SceneObject& human = MakeObject("Human");
    PhysicsBody& body = FloatingBody(human);
    body.maxAngularVelocity = 180;
    human.AddComponent<CapsuleCollider>();
    body.AddTorque({1e7f, -2e7f, 3e7f});
    for (int i = 0; i < 5; ++i) {
        Step();
        const glm::vec3 w = body.GetAngularVelocity();
        // The small factor leaves room for float rounding when the vector is scaled back to the
        // cap.
        EXPECT_LE(glm::length(w), 180 * (1 + 1e-5f));
        // The spin has to sit at the cap, not just below it. With no angular drag it stays there
        // for all five steps.
        EXPECT_GT(glm::length(w), 179.0f);
        // Clamping keeps the direction of the spin.
        EXPECT_GT(w.z, 0);
        EXPECT_LT(w.y, 0);
    }
}

TEST_F(PhysicsTest, AngularDragSlowsTheSpinEachStep) {
    SceneObject& ball = MakeObject("Ball");
    PhysicsBody& body = FloatingBody(ball);
    // Set after FloatingBody, which has put it to 0.
    body.angularDrag = 5;
    Sphere(ball);
    body.SetAngularVelocity({0, 2, 0});
    Step();
    // Dividing by 1 + drag * step can never turn the spin round, however large the drag, as
    // multiplying by 1 - drag * step could.
    EXPECT_FLOAT_EQ(body.GetAngularVelocity().y, 2 / (1 + 5 * kStep));
}

// --- Gravity and drag ---------------------------------------------------------

TEST_F(PhysicsTest, GravityDefaultsToEarthAndIsASetting) {
    EXPECT_EQ(Physics().GetGravity(), glm::vec3(0, -9.81f, 0));
    SceneObject& ball = MakeObject("Ball");
    PhysicsBody& body = ball.AddComponent<PhysicsBody>();
    Step();
    EXPECT_FLOAT_EQ(body.GetVelocity().y, -9.81f * kStep);

    Physics().SetGravity({1, 0, 0});
    Step();
    // The new gravity pulls along x only, so x gains one step's worth while y keeps what it had
    // from the first step.
    EXPECT_FLOAT_EQ(body.GetVelocity().x, kStep);
    EXPECT_FLOAT_EQ(body.GetVelocity().y, -9.81f * kStep);
}

TEST_F(PhysicsTest, BodyWithoutGravityKeepsItsVelocity) {
    SceneObject& ball = MakeObject("Ball");
    PhysicsBody& body = FloatingBody(ball);
    body.SetVelocity({0, -3, 0});
    Step(10);
    // An exact comparison is fair here, since nothing should touch the velocity in any of the ten
    // steps. The body has no collider and moves all the same.
    EXPECT_EQ(body.GetVelocity(), glm::vec3(0, -3, 0));
    EXPECT_NEAR(ball.GetTransform().GetPosition().y, -3 * 10 * kStep, 1e-4f);
}

TEST_F(PhysicsTest, DragDividesTheVelocityEachStep) {
    SceneObject& ball = MakeObject("Ball");
    PhysicsBody& body = FloatingBody(ball);
    body.drag = 2;
    body.SetVelocity({4, 0, 0});
    Step();
    EXPECT_FLOAT_EQ(body.GetVelocity().x, 4 / (1 + 2 * kStep));
}

TEST_F(PhysicsTest, ZeroedVelocityHoldsABodyWithoutGravity) {
    SceneObject& ball = MakeObject("Ball", {0, 5, 0});
    PhysicsBody& body = FloatingBody(ball);
    Sphere(ball);
    body.SetVelocity({0, -10, 0});
    Step();
    const float y = ball.GetTransform().GetPosition().y;
    // The body has no other source of motion, so taking the velocity away must hold it where the
    // last step left it.
    body.SetVelocity(glm::vec3(0.0f));
    Step(3);
    EXPECT_FLOAT_EQ(ball.GetTransform().GetPosition().y, y);
}

// --- Transforms ---------------------------------------------------------------

TEST_F(PhysicsTest, MovingTheParentOfABodyMovesTheBody) {
    SceneObject& container = MakeObject("Container");
    SceneObject& ball = MakeObject("Ball", {0, 0, 0}, &container.GetTransform());
    PhysicsBody& body = FloatingBody(ball);
    Sphere(ball);
    body.SetVelocity({0, -1, 0});
    Step();
    // Only the container is moved. The ball's place in the world changes without a call on the
    // ball itself, and the next step has to start from there.
    container.GetTransform().SetPosition({5, 0, 0});
    Step();
    const glm::vec3 p = ball.GetTransform().GetPosition();
    EXPECT_NEAR(p.x, 5, 1e-5f);
    EXPECT_NEAR(p.y, -2 * kStep, 1e-5f);
    EXPECT_EQ(body.GetVelocity(), glm::vec3(0, -1, 0));  // a move by code keeps the velocity
}

TEST_F(PhysicsTest, BodyStartsFromWhereCodePutsItAndWritesItsPoseBack) {
    SceneObject& ball = MakeObject("Ball");
    PhysicsBody& body = FloatingBody(ball);
    Sphere(ball);
    body.SetVelocity({1, 0, 0});
    Step();
    // Overwrites the x reached in the first step. The body must go on from 0 and end at kStep,
    // where one that ignored the transform would end at 2 * kStep.
    ball.GetTransform().SetPosition({0, 10, 0});
    Step();
    EXPECT_NEAR(ball.GetTransform().GetPosition().x, kStep, 1e-5f);
    EXPECT_NEAR(ball.GetTransform().GetPosition().y, 10, 1e-5f);
}

TEST_F(PhysicsTest, SpinIsWrittenBackAsRotation) {
    SceneObject& ball = MakeObject("Ball");
    PhysicsBody& body = FloatingBody(ball);
    Sphere(ball);
    body.SetAngularVelocity({0, 1, 0});
    Step(10);
    const glm::quat r = ball.GetTransform().GetRotation();
    // One radian per second for ten steps turns the ball by 10 * kStep radians about y.
    EXPECT_NEAR(glm::angle(r), 10 * kStep, 1e-4f);
    EXPECT_NEAR(glm::axis(r).y, 1, 1e-4f);
}

TEST_F(PhysicsTest, KinematicBodyFollowsItsTransformOnly) {
    SceneObject& platform = MakeObject("Platform");
    PhysicsBody& body = platform.AddComponent<PhysicsBody>();
    body.isKinematic = true;
    Box(platform, {2, 1, 2});
    // Even a direct velocity change must not move a kinematic body: the position is still exactly
    // zero five steps later.
    body.AddForce({0, 100, 0}, ForceMode::VelocityChange);
    Step(5);
    EXPECT_EQ(platform.GetTransform().GetPosition(), glm::vec3(0.0f));
    platform.GetTransform().SetPosition({0, 3, 0});
    Step();
    EXPECT_EQ(platform.GetTransform().GetPosition(), glm::vec3(0, 3, 0));
}

TEST_F(PhysicsTest, DestroyedBodyStopsAtOnce) {
    SceneObject& ball = MakeObject("Ball");
    PhysicsBody& body = FloatingBody(ball);
    Sphere(ball);
    body.SetVelocity({0, -5, 0});
    Step();
    world.Destroy(body);
    // Read after the destroy, so that any movement in the steps below would show. `body` must not
    // be used from here on.
    const glm::vec3 where = ball.GetTransform().GetPosition();
    Step(5);
    EXPECT_EQ(ball.GetTransform().GetPosition(), where);
    EXPECT_EQ(ball.GetComponent<PhysicsBody>(), nullptr);
    EXPECT_EQ(ball.GetComponent<SphereCollider>()->GetAttachedBody(), nullptr);  // it stays as a static collider
}

TEST_F(PhysicsTest, DeactivatedBodyStandsStillAndGoesOnWhenActiveAgain) {
    SceneObject& ball = MakeObject("Ball");
    PhysicsBody& body = FloatingBody(ball);
    Sphere(ball);
    body.SetVelocity({0, -5, 0});
    Step();
    ball.SetActive(false);
    const float y = ball.GetTransform().GetPosition().y;
    Step(3);
    EXPECT_EQ(ball.GetTransform().GetPosition().y, y);
    ball.SetActive(true);
    Step();
    // The velocity survives the pause, but the inactive steps are not made up for: the ball moves
    // by one step, not four.
    EXPECT_NEAR(ball.GetTransform().GetPosition().y, y - 5 * kStep, 1e-5f);
}

TEST_F(PhysicsTest, SolidBodyRestsOnAStaticBlock) {
    SceneObject& block = MakeObject("Block", {0, -1, 0});
    Box(block, {4, 1, 4});
    SceneObject& ball = MakeObject("Ball", {0, 1, 0});
    ball.AddComponent<PhysicsBody>();
    Sphere(ball);
    // Long enough for the ball to fall 1 unit and settle. The tolerance allows for the small
    // overlap or gap a contact solver leaves.
    Step(150);
    // The block's top is at -0.5; the ball of radius 0.5 rests on it.
    EXPECT_NEAR(ball.GetTransform().GetPosition().y, 0, 0.05f);
}

// --- Bad fields ---------------------------------------------------------------

TEST_F(PhysicsTest, BadFieldsAreReportedAndReplacedBySafeValues) {
    std::vector<std::string> errors;
    // The sink holds a reference to the local list, so it has to be taken out again before the
    // test returns. Keeping only errors stops other log lines from upsetting the count.
    Log::SetSink([&errors](Log::Level level, std::string_view line) {
        if (level == Log::Level::Error) errors.emplace_back(line);
    });
    // The object is not woken until Awaken below, so the bad values are in place before its
    // components start.
    SceneObject& ball = world.CreateObject("Ball", nullptr, true);
    auto& body = ball.AddComponent<PhysicsBody>();
    body.mass = 0;
    body.useGravity = false;
    auto& capsule = ball.AddComponent<CapsuleCollider>();
    capsule.direction = 5;
    ball.SetLayer(40);
    world.Awaken(ball);
    body.AddForce({0, 3, 0}, ForceMode::Impulse);
    Step();
    // Done before the checks, because a failing ASSERT returns at once and would leave the sink
    // pointing at a dead list.
    Log::SetSink(nullptr);

    EXPECT_FLOAT_EQ(body.GetVelocity().y, 3);  // mass 1
    // Exactly one line for each bad field, with no repeats from the step. It also guards the three
    // indexed reads that follow.
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_EQ(errors[0], "PhysicsBody on \"Ball\": mass must be above 0, got 0; using 1");
    EXPECT_EQ(errors[1], "CapsuleCollider on \"Ball\": direction must be 0 (x), 1 (y) or 2 (z), got 5; using 1");
    EXPECT_EQ(errors[2], "object \"Ball\": layer 40 is outside 0 to 31; physics uses layer 0");
}

}  // namespace
}  // namespace engine::physics_test
