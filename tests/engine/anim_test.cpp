/*
 * Runs Animator and ParticleEffect in a World stepped by hand, so results depend on the frames run
 * and not on a clock. The animator tests set triggers between frames or from a hook, then check
 * the state and play time that the frames leave. The particle tests call Play, which emits at
 * once, and let frames age and move the burst. Both fixtures build on AnimTest and share its world
 * with their tests. Loading is checked through ComponentRegistry, which finds a type by name and
 * gives access to its fields as Json.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleEffect.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/scene/ComponentRegistry.h"
#include "tests/engine/frame_step.h"

namespace engine {
namespace {

// Each test gets a fresh world. It sits in the base class so that the member initialisers of the
// derived fixtures can already create objects in it.
class AnimTest : public ::testing::Test {
protected:
    World world;

    // The quotient is rounded, not cut off: a float division can land just under a whole number,
    // say 29.999998, and a plain cast would then lose a frame.
    void Run(float seconds) {
        const int frames = static_cast<int>(std::lround(seconds / kFrame));
        for (int i = 0; i < frames; ++i) world.Frame(kFrame);
    }
};

// --- Animator -------------------------------------------------------------------

class AnimatorTest : public AnimTest {
protected:
    Animator& body = world.CreateObject("body").AddComponent<Animator>();

    // One row is enough: StartRunning leads to Running, and any other trigger finds no match.
    void SetUp() override { body.transitions = {{"StartRunning", "Running"}}; }
};

// Setting a trigger only records it. The next frame makes the switch and uses the trigger up, so
// the state still reads Idle right after SetTrigger.
TEST_F(AnimatorTest, TriggerSwitchesTheStateInTheFrameItIsSet) {
    world.Frame(kFrame);
    EXPECT_EQ(body.CurrentState(), "Idle");
    body.SetTrigger("StartRunning");
    EXPECT_TRUE(body.IsTriggerSet("StartRunning"));
    EXPECT_EQ(body.CurrentState(), "Idle");
    world.Frame(kFrame);
    EXPECT_EQ(body.CurrentState(), "Running");
    EXPECT_FALSE(body.IsTriggerSet("StartRunning"));
}

// A trigger is used up by a transition, not by time: with no row for Jump it outlasts half a
// second of frames, and ResetTrigger clears it without a frame.
TEST_F(AnimatorTest, TriggerWithoutTransitionStaysSetUntilReset) {
    body.SetTrigger("Jump");
    Run(0.5f);
    EXPECT_TRUE(body.IsTriggerSet("Jump"));
    EXPECT_EQ(body.CurrentState(), "Idle");
    body.ResetTrigger("Jump");
    EXPECT_FALSE(body.IsTriggerSet("Jump"));
}

TEST_F(AnimatorTest, ResetTriggerBeforeTheFrameCancelsTheSwitch) {
    body.SetTrigger("StartRunning");
    body.ResetTrigger("StartRunning");
    world.Frame(kFrame);
    EXPECT_EQ(body.CurrentState(), "Idle");
}

// The expected loops are speed x seconds / cycleLength: 0.5 x 1 / 0.25 = 2, so the play time
// counts on past 1 instead of wrapping. Speed 0 holds it at 0, yet the switch still happens.
TEST_F(AnimatorTest, PlayTimeAdvancesWithSpeedAndRestartsWithTheNewState) {
    const struct {
        float speed;
        float cycleLength;
        float loopsAfterOneSecond;
    } cases[] = {{1.0f, 1.0f, 1.0f}, {0.1f, 1.0f, 0.1f}, {0.5f, 0.25f, 2.0f}, {0.0f, 1.0f, 0.0f}};
    for (const auto& c : cases) {
        Animator& animator = world.CreateObject("runner").AddComponent<Animator>();
        animator.transitions = {{"StartRunning", "Running"}};
        // Builds up play time in Idle first; if the switch did not drop it, the loops counted
        // below would come out too high.
        Run(0.5f);
        animator.SetTrigger("StartRunning");
        animator.SetSpeed(c.speed);
        animator.cycleLength = c.cycleLength;
        Run(1.0f);
        EXPECT_EQ(animator.CurrentState(), "Running");
        EXPECT_NEAR(animator.NormalizedTime(), c.loopsAfterOneSecond, 1e-4f) << "speed " << c.speed;
    }
}

// An animator with no trigger waiting rests, its time moved on with the others'; the time is the
// one each frame's speed x frame time gives, to the bit, through speed changes, frames of every
// length, a restart by a trigger (set before the frame, or by an after-update of this frame) and
// a pause while its object is off.
TEST_F(AnimatorTest, APlayTimeIsTheSumOfItsFramesToTheBitWhileItRests) {
    struct Cue : Component {
        Animator* animator = nullptr;
        bool cue = false;
        void OnAfterUpdate() override {
            // The exchange clears the flag as it reads it, so one cue sets the trigger in one
            // frame only.
            if (std::exchange(cue, false)) animator->SetTrigger("StartRunning");
        }
    };
    SceneObject& object = world.CreateObject("runner");
    Cue& cue = object.AddComponent<Cue>();  // its after-update comes before the animator's
    Animator& animator = object.AddComponent<Animator>();
    cue.animator = &animator;
    animator.transitions = {{"StartRunning", "Running"}};
    float expected = 0.0f;
    auto frames = [&](int count, float dt, bool advancing = true) {
        for (int i = 0; i < count; ++i) {
            world.Frame(dt);
            // Adds one rounded product per frame, as float sums depend on their steps: count x dt
            // in one go could differ in the last bit, which EXPECT_EQ would reject. The sum is
            // compared undivided, with cycleLength left at its default.
            if (advancing) expected += animator.Speed() * dt;
        }
    };
    // The cases are one continuous run, not independent: each starts from the state, speed and sum
    // the one before it left. The speed 0.37 set in the second holds for all that follow, so their
    // order matters.
    const struct {
        const char* change;
        std::function<void()> run;
    } cases[] = {
        {"frames at 60 a second", [&] { frames(20, 1.0f / 60); }},
        {"a new speed while it rests",
         [&] {
             animator.SetSpeed(0.37f);
             frames(7, 1.0f / 30);
         }},
        {"frames of odd lengths", [&] { frames(9, 0.013f); }},
        {"a trigger set before the frame",
         [&] {
             animator.SetTrigger("StartRunning");
             // The frame that makes the switch already counts for the new state, so the sum
             // restarts before that frame: five frames of 1/60 at speed 0.37 give about 0.031.
             expected = 0.0f;
             frames(1, 1.0f / 60);
             frames(4, 1.0f / 60);
         }},
        {"a trigger set by an earlier after-update of the frame",
         [&] {
             // The animator is in Running by now, so the same trigger is pointed back at Idle to
             // get a second real change of state.
             animator.transitions = {{"StartRunning", "Idle"}};
             cue.cue = true;
             expected = 0.0f;
             frames(3, 1.0f / 60);
         }},
        {"a trigger set by an earlier after-update that keeps the state",
         [&] {
             // Idle is already the current state, so this transition leads to where the animator
             // is. The sum is not set back to 0 here: such a switch does not restart the play
             // time.
             cue.cue = true;
             frames(2, 1.0f / 60);
         }},
        {"a pause while its object is off",
         [&] {
             object.SetActive(false);
             // These five frames add nothing to the sum, and the six after them go on from the old
             // value: switching the object off pauses the play time without resetting it.
             frames(5, 1.0f / 60, false);
             object.SetActive(true);
             frames(6, 1.0f / 60);
         }},
    };
    for (const auto& c : cases) {
        c.run();
        EXPECT_EQ(animator.NormalizedTime(), expected) << c.change;
    }
    EXPECT_EQ(animator.CurrentState(), "Idle");
}

// Reads the field from Json, then writes it back and expects the same Json, so loading and saving
// have to agree on the key names.
TEST_F(AnimatorTest, TransitionsLoadFromAssetFields) {
    const ComponentType* type = ComponentRegistry::Instance().Find("Animator");
    ASSERT_NE(type, nullptr);
    const FieldInfo* field = type->Field("transitions");
    ASSERT_NE(field, nullptr);
    LoadContext context;
    std::string expected;
    Animator& loaded = world.CreateObject("loaded").AddComponent<Animator>();
    ASSERT_TRUE(
        field->Read(loaded, Json::parse(R"([{"trigger": "StartRunning", "state": "Running"}])"), context, expected));
    ASSERT_EQ(loaded.transitions.size(), 1u);
    EXPECT_EQ(loaded.transitions[0].trigger, "StartRunning");
    EXPECT_EQ(loaded.transitions[0].state, "Running");
    EXPECT_EQ(field->Write(loaded, SaveContext{}), Json::parse(R"([{"trigger": "StartRunning", "state": "Running"}])"));

    // One bad input for each kind of mistake: a missing key, a value of the wrong type, and no
    // list at all. Each must fail and leave a text in expected, which is cleared first so that an
    // earlier text cannot pass for this one.
    for (const char* bad : {R"([{"trigger": "StartRunning"}])", R"([{"trigger": 3, "state": "Running"}])", R"("x")"}) {
        expected.clear();
        EXPECT_FALSE(field->Read(loaded, Json::parse(bad), context, expected)) << bad;
        EXPECT_FALSE(expected.empty()) << bad;
    }
}

// --- Particle effects -----------------------------------------------------------

class ParticleTest : public AnimTest {
protected:
    SceneObject& holder = world.CreateObject("effect");
    ParticleEffect& effect = holder.AddComponent<ParticleEffect>();
};

// No frame runs here: Play itself emits the burst. Positions lie within shapeRadius of the object,
// with a little room for rounding, and each color is one of the list, not a blend.
TEST_F(ParticleTest, PlayEmitsABurstAroundTheObject) {
    holder.GetTransform().SetPosition({3, -7, 2});
    effect.burstCount = 40;
    effect.shapeRadius = 0.5f;
    effect.colors = {{1, 0, 0, 1}, {0, 1, 0, 1}};
    EXPECT_FALSE(effect.IsPlaying());
    effect.Play();
    EXPECT_TRUE(effect.IsPlaying());
    ASSERT_EQ(effect.Particles().size(), 40u);
    for (const Particle& p : effect.Particles()) {
        EXPECT_LE(glm::length(p.position - glm::vec3(3, -7, 2)), 0.5f + 1e-5f);
        EXPECT_TRUE(p.color == effect.colors[0] || p.color == effect.colors[1]);
        EXPECT_EQ(p.size, effect.size);
    }
}

TEST_F(ParticleTest, ParticlesFallAndDieAfterTheirLifetime) {
    effect.lifetime = 0.5f;
    effect.spread = 0;  // straight up
    effect.startSpeed = 5;
    effect.shapeRadius = 0;
    effect.Play();
    world.Frame(kFrame);
    ASSERT_TRUE(effect.IsPlaying());
    // A copy, since the frames below change the particle in place and its first velocity is needed
    // for comparison.
    const Particle first = effect.Particles()[0];
    EXPECT_GT(first.position.y, 0);
    Run(0.4f);
    EXPECT_LT(effect.Particles()[0].velocity.y, first.velocity.y);
    // Together with the single frame above this takes the particles past their 0.5 s, not just up
    // to it.
    Run(0.1f);
    EXPECT_FALSE(effect.IsPlaying());
}

// An idle effect leaves the frame's updates; played again, from a frame or from outside one,
// its particles move from the next frame on, once a frame.
TEST_F(ParticleTest, AnEffectThatWentIdlePlaysAgain) {
    effect.lifetime = 0.1f;
    effect.spread = 0;
    effect.shapeRadius = 0;
    for (int round = 0; round < 3; ++round) {
        Run(0.5f);
        ASSERT_FALSE(effect.IsPlaying());
        effect.Play();
        // Two bursts before one frame: 60 particles are two bursts of the default count. The first
        // and the last must both be one frame old; an effect entered twice in the updates would
        // age them twice.
        effect.Play(false);
        world.Frame(kFrame);
        ASSERT_EQ(effect.Particles().size(), 60u);
        EXPECT_FLOAT_EQ(effect.Particles()[0].age, kFrame) << "round " << round;
        EXPECT_FLOAT_EQ(effect.Particles()[59].age, kFrame) << "round " << round;
    }
}

// The object is turned so that its up axis is no longer the world's. Normalizing takes the speed
// out, so a dot product of 1 means the same direction.
TEST_F(ParticleTest, NarrowSpreadFollowsTheObjectsUpAxis) {
    holder.GetTransform().SetEulerAngles({0, 0, 90});
    effect.spread = 0;
    effect.Play();
    const glm::vec3 up = holder.GetTransform().Up();
    for (const Particle& p : effect.Particles()) EXPECT_NEAR(glm::dot(glm::normalize(p.velocity), up), 1, 1e-4f);
}

TEST_F(ParticleTest, PlayAgainAddsABurstAndStopClears) {
    effect.burstCount = 10;
    effect.Play();
    effect.Play();
    EXPECT_EQ(effect.Particles().size(), 20u);
    effect.Stop();
    EXPECT_FALSE(effect.IsPlaying());
}

// Play and Stop pass down to child effects by default, and Play(false) keeps to the effect itself.
// A child whose object is off is passed over.
TEST_F(ParticleTest, PlayReachesTheEffectsOfActiveChildrenOnly) {
    SceneObject& child = world.CreateObject("sparkle", &holder.GetTransform());
    ParticleEffect& childEffect = child.AddComponent<ParticleEffect>();
    SceneObject& hidden = world.CreateObject("hidden", &holder.GetTransform());
    ParticleEffect& hiddenEffect = hidden.AddComponent<ParticleEffect>();
    hidden.SetActive(false);

    effect.Play(false);
    EXPECT_FALSE(childEffect.IsPlaying());
    effect.Play();
    EXPECT_TRUE(childEffect.IsPlaying());
    EXPECT_FALSE(hiddenEffect.IsPlaying());
    effect.Stop();
    EXPECT_FALSE(childEffect.IsPlaying());
}

TEST_F(ParticleTest, DeactivatingClearsTheParticles) {
    effect.Play();
    holder.SetActive(false);
    EXPECT_FALSE(effect.IsPlaying());
    // Play on an object that is off emits nothing, rather than keeping a burst for later.
    effect.Play();
    EXPECT_FALSE(effect.IsPlaying());
}

TEST_F(ParticleTest, PlayOnStartFiresWithTheFirstFrame) {
    ParticleEffect& automatic = world.CreateObject("auto").AddComponent<ParticleEffect>();
    // Setting the flag after AddComponent is early enough, because the effect acts on it in the
    // first frame and not when it is added.
    automatic.playOnStart = true;
    EXPECT_FALSE(automatic.IsPlaying());
    world.Frame(kFrame);
    EXPECT_TRUE(automatic.IsPlaying());
    EXPECT_FALSE(effect.IsPlaying());
}

TEST_F(ParticleTest, PlayingLeavesTheGamesRandomSequenceAlone) {
    // Copies the whole engine state. Comparing it afterwards would show even a single number drawn
    // from the shared engine, which would shift the game's later random results.
    const std::mt19937 before = Random::Engine();
    effect.Play();
    Run(0.1f);
    EXPECT_TRUE(Random::Engine() == before);
}

// A count out of range is clamped, not refused: -5 emits 0 and one above kMaxParticles emits
// kMaxParticles. Each Play logs exactly one error, which must contain the bad number.
TEST_F(ParticleTest, BadBurstCountIsReportedAndKeptInBounds) {
    std::vector<std::string> errors;
    Log::SetSink([&errors](Log::Level level, std::string_view line) {
        if (level == Log::Level::Error) errors.emplace_back(line);
    });
    const struct {
        int burstCount;
        std::size_t emitted;
    } cases[] = {{-5, 0}, {ParticleEffect::kMaxParticles + 1, ParticleEffect::kMaxParticles}};
    for (const auto& c : cases) {
        errors.clear();
        // Clears the previous case's particles, since Play adds to those present and the size
        // below must be this burst alone.
        effect.Stop();
        effect.burstCount = c.burstCount;
        effect.Play();
        EXPECT_EQ(effect.Particles().size(), c.emitted) << c.burstCount;
        ASSERT_EQ(errors.size(), 1u) << c.burstCount;
        EXPECT_NE(errors[0].find(std::to_string(c.burstCount)), std::string::npos) << errors[0];
    }
    Log::SetSink(nullptr);
}

TEST(AnimComponents, AssetsCanNameThem) {
    World world;
    for (const char* name : {"Animator", "ParticleEffect"}) {
        const ComponentType* type = ComponentRegistry::Instance().Find(name);
        ASSERT_NE(type, nullptr) << name;
        // Goes round in a circle: the name gives the type, the type makes a component, and that
        // component must lead back to the same type entry.
        EXPECT_EQ(ComponentRegistry::Instance().Find(*type->create()), type) << name;
    }
}

}  // namespace
}  // namespace engine
