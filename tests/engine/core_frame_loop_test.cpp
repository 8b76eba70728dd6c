#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/SphereCollider.h"

namespace engine {
namespace {

// Writes "<name>.<hook>" into its test's list of calls.
struct Journal : Component {
    std::vector<std::string>* calls = nullptr;
    std::string name;
    void Write(const char* hook) { calls->push_back(name + "." + hook); }
};

// Counts steps and keeps what Time said inside them.
class Clock : public Component {
public:
    int fixedSteps = 0;
    std::vector<float> fixedDeltas;
    std::vector<float> updateDeltas;
    std::vector<long long> updateFrames;

    // Delta is read inside the hook because its value depends on the caller: the step length here,
    // the frame length in OnUpdate.
    void OnFixedStep() override {
        ++fixedSteps;
        fixedDeltas.push_back(Time::Delta());
    }
    void OnUpdate() override {
        updateDeltas.push_back(Time::Delta());
        updateFrames.push_back(Time::FrameCount());
    }
};

struct StepCase {
    float frameSeconds;
    int frames;
    int expectedFixedSteps;
};

TEST(FrameLoop, FixedStepsOf20MillisecondsComeFromAnAccumulator) {
    const StepCase cases[] = {
        {1.0f / 60, 1, 0},        // 16.7 ms: not yet a step
        {1.0f / 60, 2, 1},        // 33.3 ms
        {1.0f / 60, 6, 5},        // 100 ms
        {1.0f / 60, 60, 50},      // one second at 60 frames a second
        {1.0f / 60, 6000, 5000},  // no drift over 100 seconds
        {1.0f / 30, 30, 50},     {0.02f, 10, 10}, {0.01f, 10, 5},
        {0.0f, 10, 0},           {1.0f, 1, 5},  // a long frame runs at most 5 steps
        {0.25f, 4, 20},
    };
    for (const StepCase& c : cases) {
        World world;
        auto& clock = world.CreateObject("clock").AddComponent<Clock>();
        for (int i = 0; i < c.frames; ++i) world.Frame(c.frameSeconds);
        EXPECT_EQ(clock.fixedSteps, c.expectedFixedSteps) << c.frames << " frames of " << c.frameSeconds << " s";
    }
}

TEST(FrameLoop, TimeReportsTheFrameAndTheFixedStep) {
    World world;
    auto& clock = world.CreateObject("clock").AddComponent<Clock>();
    EXPECT_EQ(Time::FrameCount(), 0);
    EXPECT_EQ(Time::Now(), 0.0);

    // 0.05 s runs two steps and leaves 0.01; the next 0.01 completes a third. That makes three
    // fixed deltas but only two updates.
    world.Frame(0.05f);
    world.Frame(0.01f);
    EXPECT_EQ(clock.updateFrames, (std::vector<long long>{1, 2}));
    EXPECT_EQ(clock.updateDeltas, (std::vector<float>{0.05f, 0.01f}));
    EXPECT_EQ(clock.fixedDeltas, (std::vector<float>{0.02f, 0.02f, 0.02f}))
        << "inside a fixed step, Delta is the step length";
    EXPECT_NEAR(Time::Now(), 0.06, 1e-6);
    EXPECT_NEAR(Time::RealtimeSinceStartup(), 0.06, 1e-6) << "headless, real time is the game clock";
    EXPECT_EQ(Time::FixedDelta(), 0.02f);
    EXPECT_EQ(Time::FrameCount(), 2);
}

// Components that implement one hook and components that implement none, mixed: each hook
// reaches exactly those that implement it, every frame, in the order they were added, also
// after a component that implements nothing has been skipped and one has been destroyed.
TEST(FrameLoop, EachHookReachesItsImplementersInOrderEveryFrame) {
    World world;
    std::vector<std::string> calls;
    struct Stepper : Journal {
        void OnFixedStep() override { Write("step"); }
    };
    struct Updater : Journal {
        void OnUpdate() override { Write("update"); }
    };
    struct Finisher : Journal {
        void OnAfterUpdate() override { Write("after"); }
    };
    auto add = [&]<class T>(T& component, const char* name) -> T& {
        component.calls = &calls;
        component.name = name;
        return component;
    };
    SceneObject& object = world.CreateObject("Object");
    add(object.AddComponent<Journal>(), "idle");
    add(object.AddComponent<Updater>(), "u1");
    add(object.AddComponent<Stepper>(), "s");
    Updater& doomed = add(object.AddComponent<Updater>(), "u2");
    add(object.AddComponent<Finisher>(), "f");
    add(object.AddComponent<Updater>(), "u3");
    const std::vector<std::string> frame = {"s.step", "u1.update", "u2.update", "u3.update", "f.after"};
    for (int i = 0; i < 3; ++i) {
        calls.clear();
        world.Frame(World::kFixedDelta);
        EXPECT_EQ(calls, frame) << "frame " << i;
    }
    Destroy(&doomed);
    world.Frame(World::kFixedDelta);
    calls.clear();
    world.Frame(World::kFixedDelta);
    EXPECT_EQ(calls, (std::vector<std::string>{"s.step", "u1.update", "u3.update", "f.after"}));
}

// A component that starts late, on an object activated frames after it was added, takes its
// place in every hook by when it was added, before those added after it; until then its hooks
// are not called.
TEST(FrameLoop, AComponentStartedLateRunsItsHooksInTheOrderItWasAdded) {
    World world;
    std::vector<std::string> calls;
    struct EveryHook : Journal {
        void OnFixedStep() override { Write("step"); }
        void OnUpdate() override { Write("update"); }
        void OnAfterUpdate() override { Write("after"); }
    };
    auto add = [&](const char* name, bool active) {
        SceneObject& object = world.CreateObject(name);
        object.SetActive(active);
        Journal& journal = object.AddComponent<EveryHook>();
        journal.calls = &calls;
        journal.name = name;
        return &object;
    };
    add("first", true);
    SceneObject* late = add("late", false);
    add("last", true);
    auto frame = [&] {
        calls.clear();
        world.Frame(World::kFixedDelta);
        return calls;
    };
    using Calls = std::vector<std::string>;
    EXPECT_EQ(frame(), (Calls{"first.step", "last.step", "first.update", "last.update", "first.after", "last.after"}));
    late->SetActive(true);
    const Calls all = {"first.step",  "late.step",   "last.step",  "first.update", "late.update",
                       "last.update", "first.after", "late.after", "last.after"};
    EXPECT_EQ(frame(), all);
    late->SetActive(false);
    late->SetActive(true);
    EXPECT_EQ(frame(), all) << "a component active again keeps its place";
}

// A component that rests is left out of the updates, by its own update or from outside one;
// woken, it updates once a frame again, after those that never rested, the same frame when a
// component that updates before it wakes it.
TEST(FrameLoop, ARestingComponentSkipsUpdatesUntilWoken) {
    World world;
    std::vector<std::string> calls;
    struct Napper : Component {
        std::vector<std::string>* calls = nullptr;
        std::string name;
        bool restAfterUpdate = false;
        Napper* wakes = nullptr;  // woken from this one's update
        void OnUpdate() override {
            calls->push_back(name);
            if (wakes) wakes->SetUpdating(true);
            if (restAfterUpdate) SetUpdating(false);
        }
        using Component::SetUpdating;
    };
    SceneObject& object = world.CreateObject("Object");
    auto add = [&](const char* name) -> Napper& {
        Napper& napper = object.AddComponent<Napper>();
        napper.calls = &calls;
        napper.name = name;
        return napper;
    };
    Napper& sleeper = add("sleeper");
    Napper& steady = add("steady");
    Napper& waker = add("waker");
    auto frame = [&] {
        calls.clear();
        world.Frame(World::kFixedDelta);
        return calls;
    };
    using Calls = std::vector<std::string>;
    EXPECT_EQ(frame(), (Calls{"sleeper", "steady", "waker"}));
    sleeper.restAfterUpdate = true;
    EXPECT_EQ(frame(), (Calls{"sleeper", "steady", "waker"}));
    EXPECT_EQ(frame(), (Calls{"steady", "waker"}));
    sleeper.restAfterUpdate = false;
    sleeper.SetUpdating(true);
    sleeper.SetUpdating(true);
    EXPECT_EQ(frame(), (Calls{"steady", "waker", "sleeper"}));
    EXPECT_EQ(frame(), (Calls{"steady", "waker", "sleeper"}));
    steady.SetUpdating(false);  // from outside an update
    EXPECT_EQ(frame(), (Calls{"waker", "sleeper"}));
    waker.wakes = &steady;
    EXPECT_EQ(frame(), (Calls{"waker", "sleeper", "steady"}));
    EXPECT_EQ(frame(), (Calls{"waker", "sleeper", "steady"}));
}

// A component that rests from the fixed steps or the after-updates is left out of that walk
// until woken; woken, from outside or by another's hook in the same walk, it is called at its
// own place, as if it had never left, and the walk neither calls anyone twice nor skips anyone.
TEST(FrameLoop, AComponentWokenFromARestKeepsItsPlaceInTheStepsAndAfterUpdates) {
    World world;
    std::vector<std::string> calls;
    struct Napper : Component {
        std::vector<std::string>* calls = nullptr;
        std::string name;
        Napper* wakesInStep = nullptr;
        Napper* wakesAfterUpdate = nullptr;
        void OnFixedStep() override {
            calls->push_back(name + ".step");
            if (wakesInStep) wakesInStep->SetFixedStepping(true);
        }
        void OnAfterUpdate() override {
            calls->push_back(name + ".after");
            if (wakesAfterUpdate) wakesAfterUpdate->SetAfterUpdating(true);
        }
        using Component::SetAfterUpdating;
        using Component::SetFixedStepping;
    };
    SceneObject& object = world.CreateObject("Object");
    Napper* nappers[4];
    const char* names[] = {"a", "b", "c", "d"};
    for (int i = 0; i < 4; ++i) {
        nappers[i] = &object.AddComponent<Napper>();
        nappers[i]->calls = &calls;
        nappers[i]->name = names[i];
    }
    Napper &a = *nappers[0], &b = *nappers[1], &c = *nappers[2];
    using Calls = std::vector<std::string>;
    const Calls all = {"a.step", "b.step", "c.step", "d.step", "a.after", "b.after", "c.after", "d.after"};
    const struct {
        const char* change;
        std::function<void()> make;
        Calls expected;
    } cases[] = {
        {"nothing rests", [] {}, all},
        {"b rests from the steps",
         [&] { b.SetFixedStepping(false); },
         {"a.step", "c.step", "d.step", "a.after", "b.after", "c.after", "d.after"}},
        {"still resting", [] {}, {"a.step", "c.step", "d.step", "a.after", "b.after", "c.after", "d.after"}},
        {"b woken from outside", [&] { b.SetFixedStepping(true); }, all},
        {"b rests as c, after it, wakes it: skipped only this step",
         [&] {
             b.SetFixedStepping(false);
             c.wakesInStep = &b;
         },
         {"a.step", "c.step", "d.step", "a.after", "b.after", "c.after", "d.after"}},
        {"awake again", [] {}, all},
        {"b rests and leaves the walk",
         [&] {
             c.wakesInStep = nullptr;
             b.SetFixedStepping(false);
         },
         {"a.step", "c.step", "d.step", "a.after", "b.after", "c.after", "d.after"}},
        {"c, after its place, wakes it",
         [&] { c.wakesInStep = &b; },
         {"a.step", "c.step", "d.step", "a.after", "b.after", "c.after", "d.after"}},
        {"back at its place the next step", [&] { c.wakesInStep = nullptr; }, all},
        {"b rests from the after-updates",
         [&] { b.SetAfterUpdating(false); },
         {"a.step", "b.step", "c.step", "d.step", "a.after", "c.after", "d.after"}},
        {"a, before it, wakes it in the same walk", [&] { a.wakesAfterUpdate = &b; }, all},
    };
    for (const auto& step : cases) {
        step.make();
        calls.clear();
        world.Frame(World::kFixedDelta);
        EXPECT_EQ(calls, step.expected) << step.change;
    }
}

// What the base versions learn of one component holds for its whole class: a new component of
// a class that leaves an event to the base version is made knowing it, while one of a class
// that handles it still hears it.
TEST(FrameLoop, ANewComponentKnowsTheEventsItsClassLeavesToTheBase) {
    World world;
    struct Deaf : Component {};
    struct Listening : Component {
        void OnTriggerContinue(Collider& /*other*/) override {}
    };
    SceneObject& object = world.CreateObject("Object");
    Collider& collider = object.AddComponent<SphereCollider>();
    Deaf& first = object.AddComponent<Deaf>();
    Listening& listening = object.AddComponent<Listening>();
    EXPECT_TRUE(first.HearsTriggerContinue()) << "nothing is known before the first event";
    first.OnTriggerContinue(collider);
    listening.OnTriggerContinue(collider);
    EXPECT_FALSE(first.HearsTriggerContinue());
    EXPECT_TRUE(listening.HearsTriggerContinue());
    EXPECT_FALSE(object.AddComponent<Deaf>().HearsTriggerContinue()) << "known when it is made";
    EXPECT_TRUE(object.AddComponent<Listening>().HearsTriggerContinue());
}

TEST(FrameLoop, TargetFrameRateIsKeptForThePlatform) {
    World world;
    EXPECT_EQ(Time::TargetFrameRate(), -1) << "unset by default";
    // Set through the static Time, read from the world: the value lands in the current world.
    Time::SetTargetFrameRate(60);
    EXPECT_EQ(world.TargetFrameRate(), 60);
}

TEST(FrameLoop, TheNewestWorldIsCurrentUntilItGoes) {
    World outer;
    {
        // The inner world is destroyed at the end of this block, which must make the outer one
        // current again.
        World inner;
        EXPECT_EQ(&World::Current(), &inner);
    }
    EXPECT_EQ(&World::Current(), &outer);
}

}  // namespace
}  // namespace engine
