/*
 * Checks what Instantiate produces, both from a live object and from a prefab path. The live
 * copies show that references within the copied tree are redirected to the copy while outside ones
 * stay, and that changing one copy leaves the others alone. The prefab tests follow the cached
 * prototype: it is parsed once, copied for later calls, hidden from look-ups and freed by
 * ClearCache without harming copies. They run in the fixture's world and, unless a test selects
 * another folder, on the shared engine fixtures.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleEffect.h"
#include "engine/core/World.h"
#include "engine/scene/AssetCache.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/MeshRenderer.h"
#include "tests/engine/scene_fixture.h"

namespace engine {
namespace {

using testing_probe::Probe;
using Steps = std::vector<std::string>;

class InstantiateTest : public testing_probe::SceneTest {
protected:
    // Reads straight from the fixtures root, whatever assets folder is selected, so the path
    // starts with "engine/". Binary mode keeps the bytes unchanged, and a file that cannot be
    // opened gives empty text.
    static std::string FixtureText(const std::string& relativePath) {
        std::ifstream in(std::filesystem::path(GATEFALL_FIXTURES_DIR) / relativePath, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
};

TEST_F(InstantiateTest, CopiesShareColoursAndTransitionsUntilOneIsGivenItsOwn) {
    SceneObject& original = world.CreateObject("human");
    auto& effect = original.AddComponent<ParticleEffect>();
    auto& animator = original.AddComponent<Animator>();
    const glm::vec4 red(1, 0, 0, 1), green(0, 1, 0, 1), blue(0, 0, 1, 1);
    effect.colors = {red, green};
    animator.transitions = {{"StartRunning", "Running"}};

    SceneObject& first = Instantiate(original);
    SceneObject& second = Instantiate(original);
    // Each copy gets one list of its own, colours for the first and transitions for the second.
    // The list left alone on the other copy then shows that the assignment replaced the value for
    // one object and did not write through to shared data.
    first.GetComponent<ParticleEffect>()->colors = {blue};
    second.GetComponent<Animator>()->transitions = {{"Stop", "Idle"}, {"StartRunning", "Sprint"}};

    EXPECT_EQ(effect.colors, (std::vector<glm::vec4>{red, green}));
    EXPECT_EQ(first.GetComponent<ParticleEffect>()->colors, std::vector<glm::vec4>{blue});
    EXPECT_EQ(second.GetComponent<ParticleEffect>()->colors, (std::vector<glm::vec4>{red, green}));
    ASSERT_EQ(animator.transitions.size(), 1u);
    EXPECT_EQ(animator.transitions[0].state, "Running");
    ASSERT_EQ(first.GetComponent<Animator>()->transitions.size(), 1u);
    EXPECT_EQ(first.GetComponent<Animator>()->transitions[0].state, "Running");
    EXPECT_EQ(second.GetComponent<Animator>()->transitions.size(), 2u);

    // The shared colours still drive each copy's own burst.
    first.GetComponent<ParticleEffect>()->Play();
    // Checked before the loop, which would pass without testing a single colour if Play had made
    // no particles.
    EXPECT_FALSE(first.GetComponent<ParticleEffect>()->Particles().empty());
    for (const Particle& p : first.GetComponent<ParticleEffect>()->Particles()) EXPECT_EQ(p.color, blue);
}

TEST_F(InstantiateTest, CopyOfALiveObjectPointsIntoItselfAndKeepsOutsideReferences) {
    SceneObject& outside = world.CreateObject("outside");
    SceneObject& root = world.CreateObject("root");
    root.SetTag("Gate");
    root.SetLayer(3);
    root.GetTransform().SetPosition({1, 2, 3});
    SceneObject& child = world.CreateObject("child", &root.GetTransform());
    child.GetTransform().SetLocalPosition({0, 1, 0});
    Probe& rootProbe = root.AddComponent<Probe>();
    Probe& childProbe = child.AddComponent<Probe>();
    rootProbe.label = "root";
    rootProbe.speed = 2.5f;
    rootProbe.target = &child;
    rootProbe.peer = &childProbe;
    // Covers the four outcomes in one list: the root itself and its child must be redirected to
    // the copy, the outside object must stay, and null must stay null.
    rootProbe.targets = {&root, &child, &outside, nullptr};
    childProbe.target = &outside;
    childProbe.peer = &rootProbe;

    SceneObject& copy = Instantiate(root);
    ASSERT_NE(&copy, &root);
    ASSERT_EQ(copy.GetTransform().GetChildren().size(), 1u);
    SceneObject& copyChild = copy.GetTransform().GetChildren()[0]->GetSceneObject();
    Probe& copyProbe = *copy.GetComponent<Probe>();
    Probe& copyChildProbe = *copyChild.GetComponent<Probe>();

    EXPECT_EQ(copy.GetName(), "root");
    EXPECT_EQ(copy.GetTag(), "Gate");
    EXPECT_EQ(copy.GetLayer(), 3);
    EXPECT_EQ(copy.GetTransform().GetPosition(), glm::vec3(1, 2, 3));
    // The child keeps its local offset under the copied root: (1, 2, 3) + (0, 1, 0) = (1, 3, 3).
    EXPECT_EQ(copyChild.GetTransform().GetPosition(), glm::vec3(1, 3, 3));
    EXPECT_EQ(copyProbe.label, "root");
    EXPECT_EQ(copyProbe.speed, 2.5f);

    EXPECT_EQ(copyProbe.target.Get(), &copyChild);
    EXPECT_EQ(copyProbe.peer.Get(), &copyChildProbe);
    ASSERT_EQ(copyProbe.targets.size(), 4u);
    EXPECT_EQ(copyProbe.targets[0].Get(), &copy);
    EXPECT_EQ(copyProbe.targets[1].Get(), &copyChild);
    EXPECT_EQ(copyProbe.targets[2].Get(), &outside) << "outside the copy: unchanged";
    EXPECT_EQ(copyProbe.targets[3].Get(), nullptr);
    EXPECT_EQ(copyChildProbe.target.Get(), &outside);
    EXPECT_EQ(copyChildProbe.peer.Get(), &copyProbe);

    EXPECT_EQ(rootProbe.target.Get(), &child) << "the original is untouched";
    EXPECT_EQ(world.FindObjectsWithTag("Gate"), (std::vector<SceneObject*>{&root, &copy}));
}

TEST_F(InstantiateTest, CopyUnderAParentKeepsItsLocalPlacement) {
    SceneObject& parent = world.CreateObject("parent");
    parent.GetTransform().SetPosition({10, 0, 0});
    SceneObject& original = world.CreateObject("original");
    original.GetTransform().SetPosition({1, 0, 0});
    // The original has no parent, so its position (1, 0, 0) is also its local one. Kept under a
    // parent at x = 10 it gives 11; keeping the world position would give 1.
    SceneObject& copy = Instantiate(original, &parent.GetTransform());
    EXPECT_EQ(copy.GetTransform().GetParent(), &parent.GetTransform());
    EXPECT_EQ(copy.GetTransform().GetPosition(), glm::vec3(11, 0, 0));
}

TEST_F(InstantiateTest, PrefabCopyRunsItsLifeCycleBeforeReturning) {
    SceneObject* gate = Instantiate("Prefabs/Gate");
    ASSERT_NE(gate, nullptr);
    // No frame has run yet, so these steps happened inside Instantiate. The parent is created and
    // activated before its child is created.
    EXPECT_EQ(Take(), (Steps{"gate.OnCreate", "gate.OnActivate", "bar.OnCreate", "bar.OnActivate"}));
    EXPECT_EQ(FindWithTag("Gate"), gate);
    EXPECT_EQ(Find("Bar"), &gate->GetTransform().GetChildren()[0]->GetSceneObject());
}

TEST_F(InstantiateTest, CopiesOfAPrefabAreIndependent) {
    SceneObject* first = Instantiate("Prefabs/Gate");
    SceneObject* second = Instantiate("Prefabs/Gate");
    ASSERT_TRUE(first && second);
    first->GetComponent<Probe>()->label = "changed";
    first->GetTransform().SetPosition({5, 5, 5});
    EXPECT_EQ(second->GetComponent<Probe>()->label, "gate");
    EXPECT_EQ(second->GetTransform().GetPosition(), glm::vec3(0));
    EXPECT_EQ(second->GetComponent<Probe>()->peer.Get(),
              second->GetTransform().GetChildren()[0]->GetSceneObject().GetComponent<Probe>());
}

TEST_F(InstantiateTest, PrefabFileIsParsedOnceUntilTheCacheIsCleared) {
    const std::string original = FixtureText("engine/Prefabs/Gate.json");
    WriteAsset("Prefabs/Gate.json", original);
    UseTempAssets();
    ASSERT_NE(Instantiate("Prefabs/Gate"), nullptr);

    std::string edited = original;
    // The 6 covers the four letters and both quotes. The search is case-sensitive, so it passes
    // over "Gate" and changes the probe's label; the temporary copy keeps the shared fixture
    // unedited.
    edited.replace(edited.find("\"gate\""), 6, "\"edited\"");
    WriteAsset("Prefabs/Gate.json", edited);
    EXPECT_EQ(Instantiate("Prefabs/Gate")->GetComponent<Probe>()->label, "gate") << "served from the cache";

    // WriteAsset does not touch the cache, so the new label can appear only after this call.
    Resources::ClearCache();
    EXPECT_EQ(Instantiate("Prefabs/Gate")->GetComponent<Probe>()->label, "edited");
}

TEST_F(InstantiateTest, ClearingTheCacheFreesPrototypesButNotCopies) {
    SceneObject* copy = Instantiate("Prefabs/Gate");
    ASSERT_NE(copy, nullptr);
    // Takes the prototype from this world's AssetCache. Ref is used because it tests false once
    // its object is destroyed, where a raw pointer would dangle. The second Ref, to the child,
    // shows that the whole tree goes and not just its root.
    Ref<SceneObject> prototype(world.GetSystem<AssetCache>().Get("Prefabs/Gate")->roots.front());
    Ref<SceneObject> prototypeChild(&prototype->GetTransform().GetChildren()[0]->GetSceneObject());
    Resources::ClearCache();
    EXPECT_FALSE(prototype);
    EXPECT_FALSE(prototypeChild);
    world.Frame(1.0f / 60);
    EXPECT_EQ(Find("Gate"), copy);
    EXPECT_EQ(copy->GetComponent<Probe>()->updates, 1);
}

TEST_F(InstantiateTest, PrototypesNeverShowInLookUpsOrRunSteps) {
    ASSERT_NE(Instantiate("Prefabs/Gate"), nullptr);
    Take();
    world.Frame(0.05f);
    // The prefab has two objects with one Probe each, and the tag is on its root. A prototype
    // leaking into the look-ups would double these counts from 1, 2 and 2 to 2, 4 and 4.
    EXPECT_EQ(world.FindObjectsWithTag("Gate").size(), 1u) << "only the copy, not the cached prototype";
    EXPECT_EQ(world.FindObjectsOfType<Probe>().size(), 2u);
    EXPECT_EQ(world.AllObjects().size(), 2u);
}

TEST_F(InstantiateTest, BenchmarkPrefabLoadsCleanWithFiveObjectsAndSixComponents) {
    testing_probe::LogCapture log;
    UseAssets(std::filesystem::path(GATEFALL_FIXTURES_DIR) / "bench");
    SceneObject* gate = Instantiate("Prefabs/CalculateGate");
    ASSERT_NE(gate, nullptr);
    EXPECT_EQ(log.AllErrors(), "");
    EXPECT_EQ(world.AllObjects().size(), 5u);
    // Five mesh renderers and one light make the six, so transforms are not counted as components
    // here.
    EXPECT_EQ(gate->GetComponentsInChildren<Component>().size(), 6u);
    EXPECT_EQ(gate->GetComponentsInChildren<MeshRenderer>().size(), 5u);
    EXPECT_NE(gate->GetComponentInChildren<Light>(), nullptr);
}

}  // namespace
}  // namespace engine
