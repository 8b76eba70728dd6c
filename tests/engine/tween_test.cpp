/*
 * Checks the ease curves against closed formulas, then runs tweens in a live World one fixed frame
 * at a time. Each fixture test starts a tween on a transform or on a getter and setter pair, steps
 * the world with Run, and reads back the value and the handle's IsActive. Halfway values are
 * compared within a tolerance, while landings are often compared exactly, so an end value that is
 * merely close can fail. The later tests cover what surrounds a tween: overlapping tweens,
 * destroyed objects, sequences waiting for the same time, and handles that outlive their world.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/anim/Ease.h"
#include "engine/anim/Tween.h"
#include "engine/core/Log.h"
#include "engine/core/Sequence.h"
#include "engine/core/World.h"
#include "engine/scene/Camera.h"
#include "tests/engine/frame_step.h"

namespace engine {
namespace {

// --- Eases ----------------------------------------------------------------------

float BounceOut(float t) {
    // Four parabolas that meet at height 1. At t = 1/2.75 the first gives 7.5625 / 7.5625 = 1, and
    // at t = 2/2.75 the second gives 0.25 + 0.75 = 1. The last one ends at 0.015625 + 0.984375 = 1
    // for t = 1.
    if (t < 1 / 2.75f) return 7.5625f * t * t;
    if (t < 2 / 2.75f) return 7.5625f * (t - 1.5f / 2.75f) * (t - 1.5f / 2.75f) + 0.75f;
    if (t < 2.5f / 2.75f) return 7.5625f * (t - 2.25f / 2.75f) * (t - 2.25f / 2.75f) + 0.9375f;
    return 7.5625f * (t - 2.625f / 2.75f) * (t - 2.625f / 2.75f) + 0.984375f;
}

// Pairs an ease with an independent formula for it, so Evaluate is never compared with itself. The
// name only labels a failed check.
struct EaseCase {
    Ease ease;
    const char* name;
    float (*closedForm)(float);
};

// The lambdas capture nothing, which is what lets them convert to plain function pointers. The
// exponential needs its own case at t >= 1, because 1 - 2^-10 is about 0.999 and would miss the
// end.
const EaseCase kEaseCases[] = {
    {Ease::Default, "out-quadratic", [](float t) { return 1 - (1 - t) * (1 - t); }},
    {Ease::Linear, "linear", [](float t) { return t; }},
    {Ease::OutExpo, "out-exponential", [](float t) { return t >= 1 ? 1.0f : 1 - std::pow(2.0f, -10 * t); }},
    {Ease::OutBounce, "out-bounce", BounceOut},
    {Ease::InOutQuad, "in-out-quadratic",
     [](float t) { return t < 0.5f ? 2 * t * t : 1 - (2 - 2 * t) * (2 - 2 * t) / 2; }},
};

TEST(Ease, FollowsItsCurveAndLandsExactly) {
    for (const EaseCase& c : kEaseCases) {
        for (float t : {0.0f, 0.25f, 0.5f, 0.75f, 1.0f})
            EXPECT_NEAR(Evaluate(c.ease, t), c.closedForm(t), 1e-5f) << c.name << " at " << t;
        // The ends are compared exactly, unlike the samples above. Times outside 0 to 1 must be
        // clamped: the quadratic formula alone would give 0.75 at t = 1.5.
        EXPECT_EQ(Evaluate(c.ease, 0.0f), 0.0f) << c.name;
        EXPECT_EQ(Evaluate(c.ease, 1.0f), 1.0f) << c.name;
        EXPECT_EQ(Evaluate(c.ease, 1.5f), 1.0f) << c.name << " past the end";
        EXPECT_EQ(Evaluate(c.ease, -0.5f), 0.0f) << c.name << " before the start";
    }
}

// --- Tweens ---------------------------------------------------------------------

class TweenTest : public ::testing::Test {
protected:
    World world;

    // Rounds to the nearest whole number of frames. Plain truncation could turn 29.9999 into 29
    // and leave a tween one frame short of its end.
    void Run(float seconds) {
        const int frames = static_cast<int>(std::lround(seconds / kFrame));
        for (int i = 0; i < frames; ++i) world.Frame(kFrame);
    }
    Transform& NewTransform(const char* name = "target") { return world.CreateObject(name).GetTransform(); }
};

TEST_F(TweenTest, MoveFollowsTheEaseAndLandsExactlyOnTime) {
    Transform& t = NewTransform();
    t.SetPosition({1, 2, 3});
    Tween tween = Tween::Move(t, {5, 2, -1}, 1.0f);
    Run(0.5f);
    // The default ease is at 0.75 halfway, so x should be 1 + 4 * 0.75 = 4 and z should be 3 - 4 *
    // 0.75 = 0.
    const float e = Evaluate(Ease::Default, 0.5f);
    EXPECT_NEAR(t.GetPosition().x, 1 + 4 * e, 1e-4f);
    EXPECT_NEAR(t.GetPosition().z, 3 - 4 * e, 1e-4f);
    EXPECT_TRUE(tween.IsActive());
    Run(0.5f);
    // Exact equality on purpose: the last frame has to leave the target itself, not a rounded
    // interpolation near it.
    EXPECT_EQ(t.GetPosition(), glm::vec3(5, 2, -1));
    EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenTest, SetEaseChangesTheCurve) {
    Transform& t = NewTransform();
    // The ease is set after the tween is created but before its first frame. At a quarter of the
    // time OutExpo gives about 8.23, while the default ease would give 4.375, so a SetEase without
    // effect would show.
    Tween::MoveLocalY(t, 10, 1.0f).SetEase(Ease::OutExpo);
    Run(0.25f);
    EXPECT_NEAR(t.GetLocalPosition().y, 10 * Evaluate(Ease::OutExpo, 0.25f), 1e-3f);
}

// Tweens side by side, as a crowd's are, each follow their own curve and their own time: the
// ease is worked out once for a run of tweens at the same point of the same curve only.
TEST_F(TweenTest, TweensSideBySideEachFollowTheirOwnEaseAndTime) {
    struct Case {
        Ease ease;
        float start;  // seconds
    };
    // Neighbours differ in ease, in start time or in nothing, which covers both reusing an ease
    // value and having to work it out again. Starts must not decrease, since the loop can only run
    // the world forward.
    const Case cases[] = {
        {Ease::OutExpo, 0.0f},  {Ease::OutExpo, 0.0f},  {Ease::Default, 0.0f},  {Ease::OutExpo, 0.0f},
        {Ease::OutExpo, 0.25f}, {Ease::Default, 0.25f}, {Ease::OutExpo, 0.25f},
    };
    std::vector<Transform*> moved;
    float now = 0.0f;
    for (const Case& c : cases) {
        // Runs no frames when the start equals the previous one, so those tweens begin at the same
        // moment.
        Run(c.start - now);
        now = c.start;
        moved.push_back(&NewTransform());
        Tween::MoveLocalY(*moved.back(), 10, 1.0f).SetEase(c.ease);
    }
    Run(0.5f - now);
    // Each tween has run 0.5 s minus its own start. An OutExpo tween started at 0 is at 9.6875
    // here, and one started at 0.25 s is at about 8.23.
    for (std::size_t i = 0; i < moved.size(); ++i)
        EXPECT_NEAR(moved[i]->GetLocalPosition().y, 10 * Evaluate(cases[i].ease, 0.5f - cases[i].start), 1e-4f)
            << "tween " << i;
}

TEST_F(TweenTest, LabelJumpsAtOnceThenRisesRelativelyAndFades) {
    Transform& label = NewTransform("gain label");
    label.SetLocalPosition({3, 100, 0});
    float alpha = 0.25f;
    auto getAlpha = [&alpha] { return alpha; };
    auto setAlpha = [&alpha](float a) { alpha = a; };

    // A duration of 0 must land inside the call, as no frame runs before the checks. The relative
    // move below depends on that: it starts at -88 and so ends at -88 + 40 = -48.
    Tween::MoveLocalY(label, -88, 0);
    Tween::Float(getAlpha, setAlpha, 1, 0);
    EXPECT_EQ(label.GetLocalPosition().y, -88);
    EXPECT_EQ(alpha, 1);

    Tween::MoveLocalY(label, 40, 0.8f).SetRelative();
    Tween::Float(getAlpha, setAlpha, 0, 0.8f);
    Run(0.4f);
    EXPECT_GT(label.GetLocalPosition().y, -88);
    EXPECT_LT(label.GetLocalPosition().y, -48);
    EXPECT_GT(alpha, 0);
    EXPECT_LT(alpha, 1);
    Run(0.4f);
    EXPECT_EQ(label.GetLocalPosition(), glm::vec3(3, -48, 0));
    EXPECT_EQ(alpha, 0);
}

TEST_F(TweenTest, RelativeTweenWithoutDurationMovesByTheOffsetAtOnce) {
    Transform& stack = NewTransform();
    stack.SetLocalPosition({0, 0, 1});
    // SetRelative comes after a call that already had no time to run, and must still count: 1 +
    // 2.7 = 3.7 rather than 2.7. The extra frame afterwards shows that the offset is not added a
    // second time.
    Tween::MoveLocalZ(stack, 2.7f, 0).SetRelative();
    EXPECT_FLOAT_EQ(stack.GetLocalPosition().z, 3.7f);
    world.Frame(kFrame);
    EXPECT_FLOAT_EQ(stack.GetLocalPosition().z, 3.7f);
}

TEST_F(TweenTest, NegativeDurationLandsAtOnce) {
    Transform& t = NewTransform();
    // A duration below zero counts as no duration, so the scale is at its target before any frame
    // runs.
    Tween tween = Tween::Scale(t, {0, 0, 0}, -1.0f);
    EXPECT_EQ(t.GetLocalScale(), glm::vec3(0));
    EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenTest, RelativeTweensAddUpWhenOneStartsDuringAnother) {
    Transform& stack = NewTransform();
    Tween::MoveLocalY(stack, -1, 0.45f).SetRelative().SetEase(Ease::OutBounce);
    Run(0.2f);
    // The first tween is at 0.2 / 0.45 of its time, where the bounce is at about 0.827, so this is
    // about -0.827.
    const float caught = stack.GetLocalPosition().y;
    Tween::MoveLocalY(stack, -1, 0.45f).SetRelative().SetEase(Ease::OutBounce);
    Run(0.5f);
    // The second tween's end is its own starting point plus the offset, about -1.827. The first
    // tween still runs for part of this time, but its writes must not show in the result.
    EXPECT_FLOAT_EQ(stack.GetLocalPosition().y, caught - 1);
}

TEST_F(TweenTest, WorldAxisTweenKeepsTheOtherAxesUnderAParent) {
    Transform& parent = NewTransform("parent");
    parent.SetPosition({5, 1, 0});
    Transform& child = world.CreateObject("child", &parent).GetTransform();
    child.SetLocalPosition({2, 3, 4});
    // The child starts at world (7, 4, 4). Bringing world x to 0 under a parent at x = 5 needs a
    // local x of -5, while y and z must stay as they were.
    Tween::MoveX(child, 0, 2.5f);
    Run(2.5f);
    EXPECT_NEAR(child.GetPosition().x, 0, 1e-5f);
    EXPECT_NEAR(child.GetPosition().y, 4, 1e-5f);
    EXPECT_NEAR(child.GetPosition().z, 4, 1e-5f);
    EXPECT_NEAR(child.GetLocalPosition().x, -5, 1e-5f);
}

TEST_F(TweenTest, LaterTweenWinsWhileBothRunAndTheEarlierIsNotStopped) {
    float value = 0;
    auto get = [&value] { return value; };
    auto set = [&value](float v) { value = v; };
    Tween longer = Tween::Float(get, set, 10, 2.0f).SetEase(Ease::Linear);
    Tween shorter = Tween::Float(get, set, -10, 1.0f).SetEase(Ease::Linear);
    Run(0.5f);
    // Both tweens write in each frame and the one started later has the last word. The longer one
    // alone would give 10 * 0.25 = 2.5 here.
    EXPECT_NEAR(value, -5, 1e-4f);
    Run(0.5f);
    EXPECT_EQ(value, -10);
    EXPECT_FALSE(shorter.IsActive());
    EXPECT_TRUE(longer.IsActive());
    Run(1.0f);
    // With the shorter tween finished, the longer one is again the only writer and reaches its own
    // target.
    EXPECT_EQ(value, 10);
}

TEST_F(TweenTest, FieldOfViewTweensThroughGetterAndSetter) {
    Camera& camera = world.CreateObject("camera").AddComponent<Camera>();
    camera.fieldOfView = 60;
    // The lambdas hold a reference to the camera, so the tween is bound to it and cannot go on
    // writing after the camera is gone.
    Tween::Float([&camera] { return camera.fieldOfView; }, [&camera](float v) { camera.fieldOfView = v; }, 75, 2.5f)
        .BindTo(camera);
    Run(1.25f);
    EXPECT_NEAR(camera.fieldOfView, 60 + 15 * Evaluate(Ease::Default, 0.5f), 1e-3f);
    Run(1.25f);
    EXPECT_EQ(camera.fieldOfView, 75);
}

TEST_F(TweenTest, FloatWithoutSetterIsRefused) {
    std::vector<std::string> errors;
    Log::SetSink([&errors](Log::Level level, std::string_view line) {
        if (level == Log::Level::Error) errors.emplace_back(line);
    });
    Tween tween = Tween::Float([] { return 0.0f; }, nullptr, 1, 1);
    // The sink refers to the local vector, so it is removed before the checks: a failing ASSERT
    // returns from the test at once.
    Log::SetSink(nullptr);
    EXPECT_FALSE(tween.IsActive());
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("setter"), std::string::npos);
    world.Frame(kFrame);
}

TEST_F(TweenTest, TweenDiesWithItsObjectAtTheEndOfTheFrame) {
    SceneObject& doomed = world.CreateObject("doomed");
    Transform& survivor = NewTransform("survivor");
    Tween doomedTween = Tween::MoveY(doomed.GetTransform(), 10, 1.0f);
    Tween survivorTween = Tween::MoveY(survivor, 10, 1.0f);
    world.Destroy(doomed);
    // Destroy takes effect at the end of the frame, so the tween is still active right after the
    // call. The survivor's tween was started just after the doomed one and must run on undisturbed
    // when that one is removed.
    EXPECT_TRUE(doomedTween.IsActive());
    world.Frame(kFrame);
    EXPECT_FALSE(doomedTween.IsActive());
    Run(1.0f);
    EXPECT_EQ(survivor.GetPosition().y, 10);
    EXPECT_FALSE(survivorTween.IsActive());
}

TEST_F(TweenTest, BoundFloatTweenStopsWritingOnceItsOwnerIsGone) {
    SceneObject& owner = world.CreateObject("owner");
    int writes = 0;
    Tween tween = Tween::Float([] { return 0.0f; }, [&writes](float) { ++writes; }, 1, 1.0f).BindTo(owner);
    world.Frame(kFrame);
    world.Destroy(owner);
    world.Frame(kFrame);
    const int writesUntilGone = writes;
    // One write comes from the frame before Destroy and one from the frame in which the object
    // goes.
    EXPECT_EQ(writesUntilGone, 2);  // the object still answers in the frame it is destroyed
    Run(0.5f);
    EXPECT_EQ(writes, writesUntilGone);
    EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenTest, KillStopsTheTweenWhereItIs) {
    Transform& t = NewTransform();
    Tween tween = Tween::MoveLocalX(t, 8, 1.0f);
    Run(0.5f);
    const float where = t.GetLocalPosition().x;
    tween.Kill();
    Run(1.0f);
    EXPECT_EQ(t.GetLocalPosition().x, where);
    EXPECT_FALSE(tween.IsActive());
}

// The angle of a rotation, in degrees, whichever way round.
float AngleDegrees(const glm::quat& q) { return glm::degrees(2 * std::acos(std::min(1.0f, std::abs(q.w)))); }

TEST_F(TweenTest, RotationTurnsTheShortWayThroughZero) {
    Transform& hinge = NewTransform("hinge");
    hinge.SetEulerAngles({0, 350, 0});
    Tween::Rotate(hinge, {0, 10, 0}, 1.0f).SetEase(Ease::Linear);
    float widest = 0;
    bool passedZero = false;
    // From 350 to 10 degrees the short way is 20 degrees, a third of a degree per frame, so some
    // frame must fall within 1 degree of zero. The long way round would pass through 180 and break
    // the limit on widest.
    for (int i = 0; i < 60; ++i) {
        world.Frame(kFrame);
        const float angle = AngleDegrees(hinge.GetRotation());
        widest = std::max(widest, angle);
        passedZero = passedZero || angle < 1.0f;
    }
    EXPECT_LE(widest, 10.01f);
    EXPECT_TRUE(passedZero);
    EXPECT_NEAR(hinge.GetEulerAngles().y, 10, 1e-3f);
}

// Swings a hinge from side to side: tween over a time, wait that time, swing back.
class Swing : public Component {
public:
    std::vector<float> anglesAtTurn;

    void OnCreate() override {
        RegisterSequence("ToLeft", [this] { return SwingTo(-45); });
    }
    void OnStart() override { StartSequence("ToLeft"); }

private:
    // Starts the tween and then waits for the same length of time. The angle is read straight
    // after the wait, so the tween has to make its last step before the sequence resumes in that
    // frame. Each run starts the next with the opposite sign until three angles are stored.
    Sequence SwingTo(float z) {
        Tween::Rotate(GetTransform(), {0, 0, z}, kSwingTime).SetEase(Ease::InOutQuad);
        co_await Seconds(kSwingTime);
        anglesAtTurn.push_back(GetTransform().GetEulerAngles().z);
        if (anglesAtTurn.size() < 3) StartSequence(SwingTo(-z));
    }
    static constexpr float kSwingTime = 0.5f;
};

TEST_F(TweenTest, TweenStartedInASequenceHasLandedWhenTheSameWaitEnds) {
    Swing& swing = world.CreateObject("hinge").AddComponent<Swing>();
    // Three swings take 1.5 s, and the rest is slack for the start. The count of exactly 3 also
    // shows that the chain stops by itself.
    Run(2.0f);
    ASSERT_EQ(swing.anglesAtTurn.size(), 3u);
    // Euler angles are read back between 0 and 360, so -45 comes out as 315.
    EXPECT_NEAR(swing.anglesAtTurn[0], 315, 1e-3f);
    EXPECT_NEAR(swing.anglesAtTurn[1], 45, 1e-3f);
    EXPECT_NEAR(swing.anglesAtTurn[2], 315, 1e-3f);
}

TEST_F(TweenTest, CameraRotationLandsOnTheEulerTarget) {
    Transform& camera = NewTransform("camera");
    Tween::Rotate(camera, {10, -10, 0}, 2.5f);
    Run(2.5f);
    const glm::vec3 euler = camera.GetEulerAngles();
    EXPECT_NEAR(euler.x, 10, 1e-3f);
    EXPECT_NEAR(euler.y, 350, 1e-3f);
    EXPECT_NEAR(euler.z, 0, 1e-3f);
}

TEST_F(TweenTest, HandleOfAnotherWorldIsInert) {
    // The world is destroyed when the lambda returns, so only the handle is left. Every call on it
    // must do nothing, and the fixture's own world must still run a frame afterwards.
    Tween stale = [] {
        World other;
        Transform& t = other.CreateObject("elsewhere").GetTransform();
        return Tween::Move(t, {1, 1, 1}, 1.0f);
    }();
    EXPECT_FALSE(stale.IsActive());
    stale.SetRelative().SetEase(Ease::Linear).Kill();
    world.Frame(kFrame);
}

}  // namespace
}  // namespace engine
