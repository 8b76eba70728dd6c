/*
 * Checks how a Transform combines its own placement with its parents', converts between Euler
 * angles and quaternions, changes parents and reports moves. Geometric answers are compared within
 * a tolerance. Results that must equal the full matrix formula are compared exactly, so a shortcut
 * for simple parents may not round differently. Change tracking rests on one static counter: a
 * follower remembers its value, compares later stamps with it and then moves its mark forward.
 */
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/World.h"

namespace engine {
namespace {

// It serves for lengths and for degrees alike. Floats near 270 lie about 0.00003 apart, so an
// angle of that size has room for roughly three steps of rounding.
constexpr float kTolerance = 1e-4f;

// A failure is reported at the lines in here, not at the caller's, so the text in what is needed
// to tell which check it was.
void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, kTolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, kTolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, kTolerance) << what;
}

class TransformTest : public ::testing::Test {
protected:
    // The world owns the object, so the reference holds as long as the world keeps it. Loops may
    // reuse a name for every case, because the tests work with references and do not look objects
    // up.
    Transform& New(const char* name, Transform* parent = nullptr) {
        return world.CreateObject(name, parent).GetTransform();
    }
    World world;
};

TEST_F(TransformTest, ChildPlacementComposesWithItsParent) {
    Transform& parent = New("parent");
    parent.SetPosition({10, 0, 0});
    parent.SetEulerAngles({0, 90, 0});
    parent.SetLocalScale({2, 2, 2});
    Transform& child = New("child", &parent);
    child.SetLocalPosition({0, 0, 1});

    // Yaw 90 degrees turns forward (+z) into +x; the parent's scale doubles the offset.
    ExpectNear(child.GetPosition(), {12, 0, 0}, "world position");
    ExpectNear(child.GetEulerAngles(), {0, 90, 0}, "world rotation");
    ExpectNear(child.GetLossyScale(), {2, 2, 2}, "world scale");
    ExpectNear(parent.TransformPoint({0, 0, 1}), {12, 0, 0}, "TransformPoint");
    // The way back in reverse order: 12 - 10 leaves 2 along x, undoing the yaw turns that to z,
    // and dividing by the scale gives 1.
    ExpectNear(parent.InverseTransformPoint({12, 0, 0}), {0, 0, 1}, "InverseTransformPoint");
    // Directions stay at unit length: the parent's scale of 2 must not show here.
    ExpectNear(child.Forward(), {1, 0, 0}, "forward");

    // The checks above have already asked for the child's world placement. Moving only the parent
    // must make that answer out of date, though nothing was set on the child.
    parent.SetPosition({0, 5, 0});
    ExpectNear(child.GetPosition(), {2, 5, 0}, "a child follows its parent's move");
}

TEST_F(TransformTest, SettingTheWorldPositionOfAChildSetsTheMatchingLocalOne) {
    Transform& parent = New("parent");
    parent.SetPosition({1, 2, 3});
    parent.SetEulerAngles({0, 0, 90});
    Transform& child = New("child", &parent);
    child.SetPosition({1, 3, 3});
    ExpectNear(child.GetPosition(), {1, 3, 3}, "world position");
    ExpectNear(child.GetLocalPosition(), {1, 0, 0}, "local position: +y of the world is +x under a 90 degree roll");
}

// Under parents that only move, and one that turns, a world position set on the child becomes
// the local position the parent's full inverse gives: the crowd's step depends on these numbers.
TEST_F(TransformTest, AWorldPositionUnderAMovedParentIsWhatTheFullInverseGives) {
    struct Case {
        glm::vec3 grandparentPosition, parentPosition, parentEuler, childWorld;
    };
    // The numbers are picked where rounding shows. In the second case the parent's world z is 2 -
    // 7 = -5, so the child's z of 0.000001 becomes about 5.000001, just two float steps above 5.
    // In the third, floats near 100000 lie 1/128 apart, and the quarter unit still has to come
    // through.
    const Case cases[] = {
        {{0, 0, 0}, {3.7f, -12.25f, 0}, {0, 0, 0}, {4.1f, -13.3f, 0}},
        {{-1.5f, 0.3f, 2}, {0.1f, 1e-3f, -7}, {0, 0, 0}, {-123.456f, 0.7f, 1e-6f}},
        {{0, 0, 0}, {1e5f, -3e4f, 0}, {0, 0, 0}, {1e5f + 0.25f, -3e4f, 0}},
        {{2, 0, 0}, {0.5f, 0.5f, 0}, {0, 30, 0}, {1, 2, 3}},
    };
    for (const Case& c : cases) {
        Transform& grandparent = New("grandparent");
        grandparent.SetPosition(c.grandparentPosition);
        Transform& parent = New("parent", &grandparent);
        parent.SetLocalPosition(c.parentPosition);
        parent.SetLocalEulerAngles(c.parentEuler);
        Transform& child = New("child", &parent);
        child.SetPosition(c.childWorld);
        const glm::vec3 expected(parent.WorldToLocal() * glm::vec4(c.childWorld, 1.0f));
        // Equality is exact but compares floats by value, so 0 and -0 count as the same here,
        // unlike in a comparison through Bits.
        EXPECT_EQ(child.GetLocalPosition(), expected) << c.childWorld.x;
        EXPECT_EQ(parent.InverseTransformPoint(c.childWorld), expected) << c.childWorld.x;
    }
}

// The bits of a matrix, so that a negative zero counts as a difference.
std::array<std::uint32_t, 16> Bits(const glm::mat4& m) { return std::bit_cast<std::array<std::uint32_t, 16>>(m); }

// A child's world matrix is its parent's times its own local matrix, to the bit, whether the
// parents only move (a crowd member's holder), turn, or hold a negative zero.
TEST_F(TransformTest, AWorldMatrixIsTheFullProductWithItsParents) {
    struct Case {
        const char* what;
        glm::quat grandparentRotation;
        glm::vec3 parentPosition;
        glm::vec3 childEuler, childScale;
    };
    const Case cases[] = {
        {"moves only", glm::quat(1, 0, 0, 0), {3.7f, -12.25f, 0}, {0, 0, 0}, {1, 1, 1}},
        {"a negative zero in a move", glm::quat(1, 0, 0, 0), {-0.0f, 1e-3f, -0.0f}, {0, 0, 0}, {1, 1, 1}},
        {"a turned child", glm::quat(1, 0, 0, 0), {0.5f, 2, 0}, {10, 20, 30}, {1, 1, 1}},
        {"a scaled child", glm::quat(1, 0, 0, 0), {0.5f, 2, 0}, {0, 0, 0}, {2, 1, 1}},
        {"a turned grandparent", glm::angleAxis(0.3f, glm::vec3(0, 0, 1)), {0.5f, 2, 0}, {0, 0, 0}, {1, 1, 1}},
        {"a negative zero in a rotation", glm::quat(1, -0.0f, 0, 0), {0.5f, 2, 0}, {0, 0, 0}, {1, 1, 1}},
    };
    for (const Case& c : cases) {
        Transform& grandparent = New("grandparent");
        grandparent.SetPosition({1e5f, -4.5f, 0.25f});
        // A setter given a value equal to the one it holds changes nothing, and -0 compares equal
        // to 0. On an unturned transform quat(1, -0, 0, 0) would therefore be ignored and its sign
        // lost; another rotation in between makes the case's value a real change.
        grandparent.SetLocalRotation(glm::angleAxis(1.0f, glm::vec3(0, 1, 0)));
        grandparent.SetLocalRotation(c.grandparentRotation);  // a negative zero is kept when it is new
        Transform& parent = New("parent", &grandparent);
        parent.SetLocalPosition(c.parentPosition);
        Transform& child = New("child", &parent);
        child.SetLocalPosition({-0.0f, -7.125f, 0.3f});
        child.SetLocalEulerAngles(c.childEuler);
        child.SetLocalScale(c.childScale);
        // The grandparent is left out because it has no parent whose matrix could be multiplied
        // in.
        for (const Transform* t : {&parent, &child}) {
            glm::mat4 local = glm::mat4_cast(t->GetLocalRotation());
            // Scaling the columns of the rotation matrix applies the scale before the rotation.
            // With the position put in the last column, this is translation times rotation times
            // scale.
            for (int axis = 0; axis < 3; ++axis) local[axis] *= t->GetLocalScale()[axis];
            local[3] = glm::vec4(t->GetLocalPosition(), 1.0f);
            EXPECT_EQ(Bits(t->LocalToWorld()), Bits(t->GetParent()->LocalToWorld() * local)) << c.what;
        }
    }
}

// Physics writes a body's pose back under its parent: under parents that only move, one that
// turns, and one that turned after the child was last written, the local pose is what the parent's
// full inverse gives, to the bit.
TEST_F(TransformTest, APoseFromTheSimulationUnderAParentIsWhatItsFullInverseGives) {
    struct Case {
        glm::vec3 grandparentEuler, parentEuler, parentEulerLater;
    };
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}},
        {{0, 0, 0}, {0, 0, 0}, {10, 0, 0}},
        {{0, 0, 0}, {0, 45, 0}, {0, 0, 0}},
        {{0, 0, 20}, {0, 0, 0}, {0, 0, 0}},
    };
    // This vector hides the fixture's world inside the test; New is a member function and still
    // creates its objects in the World.
    const glm::vec3 world(2.5f, -7.125f, 0.3f);
    // The four numbers give a length of about 0.975, so they must be normalized to be a rotation.
    // The first one is w.
    const glm::quat turn = glm::normalize(glm::quat(0.9f, 0.1f, -0.3f, 0.2f));
    for (const Case& c : cases) {
        Transform& grandparent = New("grandparent");
        grandparent.SetPosition({1, -4, 0});
        grandparent.SetEulerAngles(c.grandparentEuler);
        Transform& parent = New("parent", &grandparent);
        parent.SetLocalPosition({0.25f, 3, 0});
        parent.SetLocalEulerAngles(c.parentEuler);
        Transform& child = New("child", &parent);
        // The first write lets the child work with the parent's early placement. The parent then
        // moves in every case, and in two cases also turns, from 0 to 10 degrees or from 45 back
        // to 0. The second write passes the same world pose, so anything remembered from the first
        // would give a wrong local pose.
        child.SetWorldPoseFromSimulation(world, turn);
        parent.SetLocalEulerAngles(c.parentEulerLater);
        parent.SetLocalPosition({-0.5f, 3, 0});
        child.SetWorldPoseFromSimulation(world, turn);
        const glm::vec3 expected(parent.WorldToLocal() * glm::vec4(world, 1.0f));
        EXPECT_EQ(child.GetLocalPosition(), expected) << c.parentEulerLater.x;
        // The world rotation is the parent's times the local one, so the local one is the parent's
        // inverse times the world's. Normalizing takes out the length error of the product, and
        // the exact comparison needs it on both sides.
        EXPECT_EQ(child.GetLocalRotation(), glm::normalize(glm::inverse(parent.GetRotation()) * turn))
            << c.parentEulerLater.x;
    }
}

struct ReparentCase {
    bool keepWorld;
    glm::vec3 expectedLocal;
    glm::vec3 expectedWorld;
};

// Physics re-places a body only when code moved its transform; a setter given the value the
// transform holds moves nothing, a different value does.
TEST_F(TransformTest, SettingTheValueATransformHoldsIsNoMove) {
    Transform& parent = New("parent");
    parent.SetPosition({3, 1, 0});
    Transform& child = New("child", &parent);
    child.SetLocalPosition({1, 2, 3});
    child.SetLocalEulerAngles({0, 90, 0});
    child.SetLocalScale({2, 2, 2});
    const std::uint64_t moved = child.LastMoved();
    child.SetLocalPosition({1, 2, 3});
    child.SetLocalEulerAngles({0, 90, 0});
    child.SetLocalScale({2, 2, 2});
    // The world position is turned back into a local one before it can be compared: (4, 3, 3) less
    // the parent's (3, 1, 0) is (1, 2, 3). Small whole numbers make this exact, so it counts as no
    // move.
    child.SetPosition(child.GetPosition());
    child.SetRotation(child.GetRotation());
    EXPECT_EQ(child.LastMoved(), moved);
    child.SetPosition(child.GetPosition() + glm::vec3(0, 0.5f, 0));
    EXPECT_GT(child.LastMoved(), moved);
    ExpectNear(child.GetLocalPosition(), {1, 2.5f, 3}, "moved by half a unit");
}

// Physics follows a body's transform by the changes made above it since it last looked, each
// step, without walking up the tree.
TEST_F(TransformTest, AFollowerSeesEveryChangeAboveATransformSinceItLastLooked) {
    Transform& root = New("root");
    Transform& otherRoot = New("other root");
    Transform& parent = New("parent", &root);
    Transform& child = New("child", &parent);
    struct Case {
        const char* what;
        std::function<void()> change;
        bool moved, scaled;
    };
    // The position is copied into the returned lambda because the parameter is gone by the time it
    // runs. The transform is captured by reference and must outlive the table.
    auto moveTo = [](Transform& t, glm::vec3 position) { return [&t, position] { t.SetPosition(position); }; };
    auto moveParentThenRoot = [&] {
        parent.SetLocalPosition({0, 1, 0});
        root.SetPosition({3, 0, 0});
    };
    auto scaleRoot = [&] { root.SetLocalScale({2, 2, 2}); };
    auto moveChild = [&] { child.SetLocalPosition({0, 0, 1}); };
    // The rows build on each other and cannot be reordered. The row that gives the root the value
    // it holds relies on the (3, 0, 0) set by the row before it, and the old root stops mattering
    // only after the parent has gone under the other one.
    const Case cases[] = {
        {"nothing", [] {}, false, false},
        {"the root moves", moveTo(root, {1, 0, 0}), true, false},
        {"the root moves again", moveTo(root, {2, 0, 0}), true, false},
        {"the parent, then the root moves", moveParentThenRoot, true, false},
        {"the root's move gives the value it holds", moveTo(root, {3, 0, 0}), false, false},
        {"the root scales", scaleRoot, true, true},
        {"the parent goes under another root", [&] { parent.SetParent(&otherRoot); }, true, true},
        {"the old root moves", moveTo(root, {4, 0, 0}), false, false},
        {"the new root moves", moveTo(otherRoot, {0, 0, 5}), true, false},
        {"the child itself moves", moveChild, true, false},
    };
    // Read after the tree is built, so that creating and linking the objects counts as already
    // seen.
    std::uint64_t seen = Transform::MoveCounter();
    Transform::ChangesSeen(seen);
    for (const Case& c : cases) {
        c.change();
        const Transform::Changes changes = child.LastChangesInHierarchy();
        // The stamps come from the same counter, so one above seen means a change since the last
        // look.
        EXPECT_EQ(changes.moved > seen, c.moved) << c.what;
        EXPECT_EQ(changes.scaled > seen, c.scaled) << c.what;
        // The mark moves forward only after the comparison. Left where it was, it would make the
        // next row report this row's change again.
        seen = Transform::MoveCounter();
        Transform::ChangesSeen(seen);
    }
}

TEST_F(TransformTest, SetParentKeepsTheWorldPlacementOrTheLocalValuesAsAsked) {
    // The parent stands at x = 5 and the child at x = 1. Keeping the world gives a local x of 1 -
    // 5 = -4; keeping the local value of 1 gives a world x of 5 + 1 = 6.
    const ReparentCase cases[] = {
        {true, {-4, 0, 0}, {1, 0, 0}},
        {false, {1, 0, 0}, {6, 0, 0}},
    };
    for (const ReparentCase& c : cases) {
        Transform& parent = New("parent");
        parent.SetPosition({5, 0, 0});
        Transform& child = New("child");
        child.SetPosition({1, 0, 0});
        child.SetParent(&parent, c.keepWorld);
        EXPECT_EQ(child.GetParent(), &parent);
        ExpectNear(child.GetLocalPosition(), c.expectedLocal, c.keepWorld ? "keepWorld local" : "keep local");
        ExpectNear(child.GetPosition(), c.expectedWorld, c.keepWorld ? "keepWorld world" : "keep local world");
    }
}

TEST_F(TransformTest, SetParentKeepingTheWorldKeepsRotationAndScale) {
    Transform& parent = New("parent");
    parent.SetEulerAngles({0, 45, 0});
    // The scale is the same on all axes, so it commutes with the rotations and the result has no
    // shear. The local values follow simply: 90 - 45 = 45 degrees and 3 / 2 = 1.5.
    parent.SetLocalScale({2, 2, 2});
    Transform& child = New("child");
    child.SetEulerAngles({0, 90, 0});
    child.SetLocalScale({3, 3, 3});

    child.SetParent(&parent, true);
    ExpectNear(child.GetEulerAngles(), {0, 90, 0}, "world rotation");
    ExpectNear(child.GetLocalEulerAngles(), {0, 45, 0}, "local rotation");
    ExpectNear(child.GetLossyScale(), {3, 3, 3}, "world scale");
    ExpectNear(child.GetLocalScale(), {1.5f, 1.5f, 1.5f}, "local scale");

    child.SetParent(nullptr, true);
    EXPECT_EQ(child.GetParent(), nullptr);
    ExpectNear(child.GetEulerAngles(), {0, 90, 0}, "back at the root");
    // The link has two ends: the old parent must also drop the child from its list.
    EXPECT_TRUE(parent.GetChildren().empty());
}

TEST_F(TransformTest, SetParentRefusesToMakeACycle) {
    Transform& a = New("a");
    Transform& b = New("b", &a);
    Transform& c = New("c", &b);
    // Here a would go under its own grandchild, and a walk up the parents would never end. The
    // refused calls leave the tree as it was, which the checks on the root and on IsChildOf
    // confirm at a depth of two.
    a.SetParent(&c);
    a.SetParent(&a);
    EXPECT_EQ(a.GetParent(), nullptr);
    EXPECT_EQ(c.GetRoot(), &a);
    EXPECT_TRUE(c.IsChildOf(a));
    EXPECT_FALSE(a.IsChildOf(c));
}

struct EulerCase {
    glm::vec3 degrees;
    glm::vec3 forward;  // where +z ends up
};

TEST_F(TransformTest, EulerDegreesAndQuaternionsAgree) {
    // Forward is (sin yaw * cos pitch, -sin pitch, cos yaw * cos pitch). For pitch 30 and yaw 60
    // that is 0.866 * 0.866 = 0.75, then -0.5, then 0.5 * 0.866 = 0.433; the roll of 10 has no
    // part in it.
    const EulerCase cases[] = {
        {{0, 0, 0}, {0, 0, 1}},
        {{0, 90, 0}, {1, 0, 0}},
        {{0, 180, 0}, {0, 0, -1}},
        {{0, 270, 0}, {-1, 0, 0}},
        {{45, 0, 0}, {0, -0.7071068f, 0.7071068f}},  // pitch looks down
        {{0, 0, 90}, {0, 0, 1}},                     // roll keeps forward
        {{30, 60, 10}, {0.75f, -0.5f, 0.4330127f}},
    };
    for (const EulerCase& c : cases) {
        Transform& t = New("t");
        t.SetEulerAngles(c.degrees);
        ExpectNear(t.Forward(), c.forward, "forward");
        // One rotation has several sets of angles: yaw 180 is also pitch 180 with roll 180.
        // Reading back has to settle on the set with the small pitch to match the table.
        ExpectNear(t.GetEulerAngles(), c.degrees, "Euler angles read back");
        const glm::quat q = t.GetRotation();
        EXPECT_NEAR(glm::length(q), 1.0f, kTolerance);
        t.SetRotation(q);
        ExpectNear(t.GetEulerAngles(), c.degrees, "quaternion round trip");
    }
}

TEST_F(TransformTest, EulerAnglesAtStraightDownStillRebuildTheSameRotation) {
    // Looking straight down, yaw and roll turn about the same axis; any split of them will do.
    Transform& t = New("t");
    t.SetEulerAngles({90, 30, 0});
    const glm::quat before = t.GetRotation();
    // The angles read may differ from those set: yaw 30 with roll 0 is here the same rotation as
    // yaw 0 with roll 330. So the rotations are compared, not the angles.
    t.SetEulerAngles(t.GetEulerAngles());
    // A quaternion and its negative are the same rotation, so the dot product may be 1 or -1.
    EXPECT_NEAR(std::abs(glm::dot(before, t.GetRotation())), 1.0f, kTolerance);
}

TEST_F(TransformTest, EulerAnglesReadBackInTheRangeZeroTo360) {
    Transform& t = New("t");
    // Whole turns are added or taken away: -90 + 360 = 270, and 450 - 360 = 90 below.
    t.SetEulerAngles({0, -90, 0});
    ExpectNear(t.GetEulerAngles(), {0, 270, 0}, "negative yaw");
    t.SetEulerAngles({0, 450, 0});
    ExpectNear(t.GetEulerAngles(), {0, 90, 0}, "yaw past a turn");
}

TEST_F(TransformTest, RotateTurnsAboutOwnOrWorldAxes) {
    Transform& parent = New("parent");
    parent.SetEulerAngles({0, 90, 0});
    Transform& t = New("t", &parent);
    t.SetLocalEulerAngles({90, 0, 0});  // looks down (world -y)

    // About the world's z axis the same 90 degrees would turn -y into +x, so the check tells the
    // two spaces apart.
    t.Rotate({0, 0, 90}, Space::Self);  // roll about its own forward: forward stays
    ExpectNear(t.Forward(), {0, -1, 0}, "roll about own axis");

    t.SetLocalEulerAngles({0, 0, 0});  // world forward +x
    t.Rotate({0, 90, 0}, Space::World);
    // Each yaw of 90 degrees takes forward one step along +z, +x, -z, -x. The parent's yaw
    // accounts for the first step, this turn for the second and the next one for the third.
    ExpectNear(t.Forward(), {0, 0, -1}, "yaw about world up");
    t.Rotate({0, 90, 0}, Space::Self);
    ExpectNear(t.Forward(), {-1, 0, 0}, "yaw about own up");
}

}  // namespace
}  // namespace engine
