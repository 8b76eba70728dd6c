/*
 * Checks the order in which a World calls the hooks of its components. Probe components write each
 * hook to one shared log; a test builds objects, empties the log with Take, changes something,
 * runs a frame and compares the new entries with the exact list it expects. Destruction and
 * pausing are only requested by their calls and carried out by World::Frame. The time passed to
 * Frame decides how many fixed steps run, so Frame(0) is used where none are wanted. The last
 * tests add systems during a frame and end worlds out of order.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/core/WorldSystem.h"
#include "tests/engine/core_probe.h"
#include "tests/engine/frame_step.h"

namespace engine {
namespace {

using testing_probe::Events;
using testing_probe::Probe;
using Steps = std::vector<std::string>;

class LifecycleTest : public ::testing::Test {
protected:
    // The log is static and outlives each test, so it is emptied here; steps left by an earlier
    // test would otherwise turn up in the first Take.
    LifecycleTest() {
        testing_probe::RegisterProbe();
        Events().clear();
    }

    // The label is set after AddComponent has returned. On an active object OnCreate and
    // OnActivate have run by then and are logged as "probe.OnCreate" and "probe.OnActivate", which
    // many tests drop with Take. On an inactive or held-back object they run later and carry the
    // given label.
    Probe& AddProbe(SceneObject& object, std::string label) {
        auto& probe = object.AddComponent<Probe>();
        probe.label = std::move(label);
        return probe;
    }
    Steps Take() {
        Steps taken = std::move(Events());
        // A moved-from vector is valid but need not be empty, so it is cleared explicitly.
        Events().clear();
        return taken;
    }

    World world;
};

TEST_F(LifecycleTest, AddingToAnActiveObjectCreatesAndActivatesAtOnceAndStartsInTheNextFrame) {
    SceneObject& object = world.CreateObject("a");
    object.AddComponent<Probe>();
    EXPECT_EQ(Take(), (Steps{"probe.OnCreate", "probe.OnActivate"}));

    world.Frame(kFrame);  // 1/60 s: no fixed step is due yet
    EXPECT_EQ(Take(), (Steps{"probe.OnStart", "probe.OnUpdate", "probe.OnAfterUpdate"}));

    world.Frame(kFrame);  // now 1/30 s: one fixed step, before the update
    EXPECT_EQ(Take(), (Steps{"probe.OnFixedStep", "probe.OnUpdate", "probe.OnAfterUpdate"}));
}

TEST_F(LifecycleTest, OnStartComesBeforeTheFirstFixedStep) {
    SceneObject& object = world.CreateObject("a");
    object.AddComponent<Probe>();
    Take();
    // Two fixed steps fit into 0.05 s, while the test above sees none after 1/60 s. Both hold for
    // a step longer than 1/60 s and no longer than 0.025 s; another step length would change the
    // lists expected here.
    world.Frame(0.05f);
    EXPECT_EQ(Take(), (Steps{"probe.OnStart", "probe.OnFixedStep", "probe.OnFixedStep", "probe.OnUpdate",
                             "probe.OnAfterUpdate"}));
}

TEST_F(LifecycleTest, EveryUpdateRunsBeforeAnyAfterUpdate) {
    AddProbe(world.CreateObject("a"), "a");
    AddProbe(world.CreateObject("b"), "b");
    world.Frame(kFrame);
    Take();
    world.Frame(0);  // no fixed step
    EXPECT_EQ(Take(), (Steps{"a.OnUpdate", "b.OnUpdate", "a.OnAfterUpdate", "b.OnAfterUpdate"}));
}

// The third argument of CreateObject holds the hooks back until Awaken is called on the root,
// which then covers the whole tree.
TEST_F(LifecycleTest, AwakenedTreeRunsCreateAndActivateDepthFirstParentFirst) {
    // Built with its life cycle held back, the way scene and prefab loads build trees.
    SceneObject& root = world.CreateObject("root", nullptr, true);
    AddProbe(root, "root1");
    AddProbe(root, "root2");
    SceneObject& left = world.CreateObject("left", &root.GetTransform(), true);
    AddProbe(left, "left");
    SceneObject& leftChild = world.CreateObject("leftChild", &left.GetTransform(), true);
    AddProbe(leftChild, "leftChild");
    SceneObject& right = world.CreateObject("right", &root.GetTransform(), true);
    AddProbe(right, "right");
    EXPECT_EQ(Take(), Steps{});

    world.Awaken(root);
    // Creation and activation come in pairs, component by component: root1 is already active when
    // root2 is created. A component therefore cannot count on later ones of its object, or on its
    // children, having been created when its own OnCreate runs.
    EXPECT_EQ(Take(), (Steps{"root1.OnCreate", "root1.OnActivate", "root2.OnCreate", "root2.OnActivate",
                             "left.OnCreate", "left.OnActivate", "leftChild.OnCreate", "leftChild.OnActivate",
                             "right.OnCreate", "right.OnActivate"}));
}

TEST_F(LifecycleTest, InactiveObjectIsCreatedOnlyWhenFirstActivated) {
    SceneObject& object = world.CreateObject("a");
    // Switched off before the probe is added, so adding it triggers no hook. The frame of 0.05 s
    // would have brought a start, fixed steps and an update to an active object.
    object.SetActive(false);
    Probe& probe = AddProbe(object, "a");
    world.Frame(0.05f);
    EXPECT_EQ(Take(), Steps{});
    EXPECT_EQ(probe.updates, 0);

    object.SetActive(true);
    EXPECT_EQ(Take(), (Steps{"a.OnCreate", "a.OnActivate"}));
    object.SetActive(false);
    object.SetActive(true);
    EXPECT_EQ(Take(), (Steps{"a.OnDeactivate", "a.OnActivate"})) << "OnCreate runs once";
}

// The child's own flag stays true while its parent is off, and that is why switching the parent
// back on is enough to activate the child again.
TEST_F(LifecycleTest, DeactivatingAParentStopsItsChildrensSteps) {
    SceneObject& parent = world.CreateObject("parent");
    SceneObject& child = world.CreateObject("child", &parent.GetTransform());
    Probe& probe = AddProbe(child, "child");
    world.Frame(kFrame);
    Take();

    parent.SetActive(false);
    EXPECT_FALSE(child.IsActiveInHierarchy());
    EXPECT_TRUE(child.IsActiveSelf());
    EXPECT_EQ(Take(), Steps{"child.OnDeactivate"});
    world.Frame(0.05f);
    EXPECT_EQ(probe.updates, 1);
    EXPECT_EQ(Take(), Steps{});

    parent.SetActive(true);
    world.Frame(kFrame);
    // One fixed step runs although this frame lasts only 1/60 s, which is too short by itself:
    // time left over from earlier frames counts towards it.
    EXPECT_EQ(Take(), (Steps{"child.OnActivate", "child.OnFixedStep", "child.OnUpdate", "child.OnAfterUpdate"}))
        << "OnStart ran already and does not repeat";
}

TEST_F(LifecycleTest, DestroyTakesEffectAtTheEndOfTheFrame) {
    SceneObject& parent = world.CreateObject("parent");
    AddProbe(parent, "parent");
    SceneObject& child = world.CreateObject("child", &parent.GetTransform());
    Probe& childProbe = AddProbe(child, "child");
    // These references are what the test may ask once the objects are gone; the plain C++
    // references are used only up to the frame that ends them.
    Ref<SceneObject> parentRef(&parent), childRef(&child);
    Ref<Probe> probeRef(&childProbe);
    world.Frame(kFrame);
    Take();

    // Marks the parent and its child at once but calls no hook. Until the frame ends, both can
    // still be found and used.
    Destroy(&parent);
    EXPECT_TRUE(parentRef) << "the object still answers until the end of the frame";
    EXPECT_EQ(parent.GetName(), "parent");
    EXPECT_EQ(child.GetComponent<Probe>(), &childProbe);
    EXPECT_TRUE(parent.IsDestroyPending());
    EXPECT_TRUE(child.IsDestroyPending());
    EXPECT_EQ(Take(), Steps{});

    world.Frame(0);
    // Each object is finished completely, deactivated and then destroyed, before its child's turn
    // comes.
    EXPECT_EQ(Take(), (Steps{"parent.OnDeactivate", "parent.OnDestroyed", "child.OnDeactivate", "child.OnDestroyed"}))
        << "a destroyed object no longer updates, and takes its children with it";
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(probeRef);
    EXPECT_TRUE(world.AllObjects().empty());
}

// The objects made after a destruction reuse what the destroyed ones held (their memory, their
// place in the table of lives): a reference to a destroyed one still reads as null.
TEST_F(LifecycleTest, AReferenceStaysNullWhenNewObjectsTakeTheDestroyedOnesPlace) {
    SceneObject& doomed = world.CreateObject("doomed");
    const Ref<SceneObject> doomedRef(&doomed);
    Destroy(&doomed);
    world.Frame(0);
    std::vector<Ref<SceneObject>> newcomers;
    // The old reference must stay null even if one of these eight takes its place, while the
    // references to the new objects must read as live.
    for (int i = 0; i < 8; ++i) newcomers.emplace_back(&world.CreateObject("new"));
    EXPECT_FALSE(doomedRef);
    EXPECT_EQ(doomedRef.Get(), nullptr);
    for (const auto& newcomer : newcomers) EXPECT_TRUE(newcomer);
}

// Whatever mix goes in one frame (whole objects, single components, an object and one of its
// components, a parent with its children), the rest keep their hooks and their order.
TEST_F(LifecycleTest, AFrameOfDestructionsLeavesTheRestInTheirOrder) {
    constexpr int kObjects = 12;
    std::vector<SceneObject*> objects;
    std::vector<Probe*> probes;
    for (int i = 0; i < kObjects; ++i) {
        // Objects 3, 7 and 11 become children of the object made just before them: 2, 6 and 10.
        SceneObject* parent = i % 4 == 3 ? objects.back() : nullptr;
        objects.push_back(&world.CreateObject("o" + std::to_string(i), parent ? &parent->GetTransform() : nullptr));
        // Object i owns probes[2 * i], labelled "a", and probes[2 * i + 1], labelled "b". So
        // probes[9] below is o4b and probes[12] is o6a.
        probes.push_back(&AddProbe(*objects.back(), "o" + std::to_string(i) + "a"));
        probes.push_back(&AddProbe(*objects.back(), "o" + std::to_string(i) + "b"));
    }
    world.Frame(kFrame);
    Take();
    Destroy(objects[0]);         // a whole object
    Destroy(probes[2 * 4 + 1]);  // one component of o4
    Destroy(objects[6]);         // an object with its child, and one of its components
    Destroy(probes[2 * 6]);
    Destroy(objects[2]);  // o3 is its child: both go
    // This frame carries out the destructions, and its steps are dropped; the next one shows who
    // is still updated.
    world.Frame(0);
    Take();
    world.Frame(kFrame);
    std::vector<std::string> updated;
    for (const std::string& step : Take())
        if (step.ends_with(".OnUpdate")) updated.push_back(step.substr(0, step.find('.')));
    // Of 24 probes 11 are gone: two each from o0, o2, o3, o6 and o7, and o4b alone. The 13 left
    // must keep their order both in the updates and in FindObjectsOfType.
    const std::vector<std::string> expected = {"o1a", "o1b", "o4a",  "o5a",  "o5b",  "o8a", "o8b",
                                               "o9a", "o9b", "o10a", "o10b", "o11a", "o11b"};
    EXPECT_EQ(updated, expected);
    std::vector<std::string> found;
    for (const Probe* probe : world.FindObjectsOfType<Probe>()) found.push_back(probe->label);
    EXPECT_EQ(found, expected);
    // Five whole objects went; o4 lost a component but stays.
    EXPECT_EQ(world.AllObjects().size(), static_cast<std::size_t>(kObjects - 5));
}

TEST_F(LifecycleTest, DestroyingAComponentLeavesItsObject) {
    SceneObject& object = world.CreateObject("a");
    Probe& doomed = AddProbe(object, "doomed");
    Probe& kept = AddProbe(object, "kept");
    Ref<Probe> doomedRef(&doomed);
    world.Frame(kFrame);
    Take();

    Destroy(&doomed);
    world.Frame(0);
    // The marked component gets no update in this frame, and its end comes after the update and
    // after-update of the others.
    EXPECT_EQ(Take(), (Steps{"kept.OnUpdate", "kept.OnAfterUpdate", "doomed.OnDeactivate", "doomed.OnDestroyed"}));
    EXPECT_FALSE(doomedRef);
    EXPECT_EQ(object.GetComponents().size(), 1u);
    EXPECT_EQ(object.GetComponent<Probe>(), &kept);
}

// The component is marked by itself and through its object, which is marked twice, yet only one
// pair of closing hooks may appear.
TEST_F(LifecycleTest, DestroyingTwiceOrObjectAndComponentTogetherEndsEachComponentOnce) {
    SceneObject& object = world.CreateObject("a");
    Probe& probe = AddProbe(object, "a");
    world.Frame(kFrame);
    Take();

    Destroy(&probe);
    Destroy(&object);
    Destroy(&object);
    world.Frame(0);
    EXPECT_EQ(Take(), (Steps{"a.OnDeactivate", "a.OnDestroyed"}));
}

// Destroys its own object when it is destroyed: the component must still end only once.
class DestroysItsObjectOnDestroyed : public Probe {
public:
    void OnDestroyed() override {
        // The base version writes the log entry; without this call the test could not count how
        // often the hook ran.
        Probe::OnDestroyed();
        Destroy(&GetSceneObject());
    }
};

TEST_F(LifecycleTest, ObjectDestroyedFromAComponentsOnDestroyedEndsThatComponentOnce) {
    SceneObject& object = world.CreateObject("a");
    auto& probe = object.AddComponent<DestroysItsObjectOnDestroyed>();
    probe.label = "a";
    Ref<SceneObject> objectRef(&object);
    world.Frame(kFrame);
    Take();

    Destroy(&probe);
    // The object is marked while its component is being ended. This same frame must finish it too,
    // because the reference to it is checked right after.
    world.Frame(0);
    EXPECT_EQ(Take(), (Steps{"a.OnDeactivate", "a.OnDestroyed"}));
    EXPECT_FALSE(objectRef);
}

// Adds a second component while it is being created.
class AddsAComponentOnCreate : public Probe {
public:
    void OnCreate() override {
        Probe::OnCreate();
        // Adds to the object's list of components while Awaken is still working on that object.
        GetSceneObject().AddComponent<Probe>().label = "added";
    }
};

TEST_F(LifecycleTest, ComponentAddedDuringCreationUpdatesOncePerFrame) {
    SceneObject& object = world.CreateObject("a", nullptr, true);
    object.AddComponent<AddsAComponentOnCreate>().label = "adder";
    world.Awaken(object);
    world.Frame(kFrame);
    world.Frame(kFrame);

    ASSERT_EQ(object.GetComponents().size(), 2u);
    // The list holds components by their base type, so a cast is needed to read the counter. Index
    // 1 is the added one, since the adder was there first.
    auto* added = dynamic_cast<Probe*>(object.GetComponents()[1].get());
    ASSERT_NE(added, nullptr);
    // One update for each of the two frames. Had the new component joined the loop twice, by its
    // own addition and again by Awaken, the count would be 4.
    EXPECT_EQ(added->updates, 2);
}

TEST_F(LifecycleTest, PauseAndResumeReachLiveComponentsAtTheNextFrame) {
    AddProbe(world.CreateObject("live"), "live");
    SceneObject& sleeping = world.CreateObject("sleeping");
    AddProbe(sleeping, "sleeping");
    // Switched off only after its probe was created, so the probe exists but is not live. A pause
    // call to it would be logged and break the expected list below.
    sleeping.SetActive(false);
    world.Frame(0);
    Take();

    world.SetPaused(true);
    EXPECT_EQ(Take(), Steps{});
    world.Frame(0);
    world.SetPaused(true);  // no change: no second call
    world.Frame(0);
    world.SetPaused(false);
    world.Frame(0);
    Steps pauses;
    // The frames log updates as well, so only the pause entries are compared.
    for (const auto& step : Take())
        if (step.find("OnPause") != std::string::npos) pauses.push_back(step);
    EXPECT_EQ(pauses, (Steps{"live.OnPause(true)", "live.OnPause(false)"}));
}

// --- Engine systems asked for while the frame loop runs the systems ---------------

template <int N>
struct QuietSystem : WorldSystem {
    explicit QuietSystem(World&) {}
};

// Brings more systems into the world from inside its UI-events hook, as a button
// whose click starts the first tween would.
struct SystemThatAddsSystems : WorldSystem {
    explicit SystemThatAddsSystems(World& w) : world(w) {}
    // The requests add five systems during the first frame and find them already there in the
    // second. The count comes last and so touches this object after the additions: it must still
    // be alive at the same address.
    void UiEvents() override {
        world.GetSystem<QuietSystem<1>>();
        world.GetSystem<QuietSystem<2>>();
        world.GetSystem<QuietSystem<3>>();
        world.GetSystem<QuietSystem<4>>();
        world.GetSystem<QuietSystem<5>>();
        ++calls;
    }
    World& world;
    int calls = 0;
};

TEST_F(LifecycleTest, SystemsAddedDuringAFrameJoinTheLoopSafely) {
    auto& adder = world.GetSystem<SystemThatAddsSystems>();
    world.GetSystem<QuietSystem<0>>();  // the loop has one more system to reach after the adder
    world.Frame(kFrame);
    world.Frame(kFrame);
    EXPECT_EQ(adder.calls, 2);
    EXPECT_NE(world.FindSystem<QuietSystem<5>>(), nullptr);
}

}  // namespace
}  // namespace engine

// Worlds that end out of the order they were made in never leave a gone one current.
TEST(WorldCurrentTest, TheNewestLiveWorldIsCurrentWhateverOrderWorldsEndIn) {
    // Whatever was current before the test, possibly nothing, is what must be current again at its
    // end.
    engine::World* const before = engine::World::CurrentOrNull();
    auto first = std::make_unique<engine::World>();
    auto second = std::make_unique<engine::World>();
    // The older world ends first, which must leave the newer one current. When that ends too, the
    // choice must skip the world already gone and fall back to the one from before.
    first.reset();
    EXPECT_EQ(engine::World::CurrentOrNull(), second.get());
    second.reset();
    EXPECT_EQ(engine::World::CurrentOrNull(), before);
}
