/*
 * Loads scenes and prefabs from test assets and checks the object tree they build, the order of
 * the lifecycle calls and the way back to a file. LoadSceneNow builds a scene at once, while
 * LoadScene leaves a request that the next World::Frame carries out at its end. Probe components
 * write their calls as "label.step" into one event list shared by the whole test. Take empties
 * that list, so a test calls it just before the stretch it wants to look at.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/SceneLoading.h"
#include "tests/engine/frame_step.h"
#include "tests/engine/scene_fixture.h"

namespace engine {
namespace {

using testing_probe::Probe;
using Steps = std::vector<std::string>;

class SceneLoadTest : public testing_probe::SceneTest {
protected:
    static Probe& ProbeOf(const char* name) {
        SceneObject* object = Find(name);
        EXPECT_NE(object, nullptr) << name;
        return *object->GetComponent<Probe>();
    }
    // Only the steps that mark a life's beginning and end.
    static Steps LifeSteps(const Steps& steps) {
        // The match is on the whole "label.step" text. OnAfterUpdate needs its own test because
        // "OnUpdate" is not a part of it.
        Steps kept;
        for (const auto& step : steps)
            if (step.find("OnUpdate") == std::string::npos && step.find("OnAfterUpdate") == std::string::npos &&
                step.find("OnFixedStep") == std::string::npos)
                kept.push_back(step);
        return kept;
    }
};

TEST_F(SceneLoadTest, SceneFileBuildsObjectsWithTheirPlacementFieldsAndReferences) {
    // ASSERT ends the test when the load fails, since the lines below dereference objects that the
    // scene has to supply.
    ASSERT_TRUE(engine::LoadSceneNow(world, "Level"));
    EXPECT_EQ(engine::ActiveSceneName(world), "Level");

    SceneObject* player = FindWithTag("Player");
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->GetName(), "Player");
    EXPECT_EQ(player->GetTransform().GetPosition(), glm::vec3(0, 10, 0));
    EXPECT_NEAR(player->GetTransform().GetEulerAngles().y, 90.0f, 1e-4f);
    Probe& playerProbe = *player->GetComponent<Probe>();
    EXPECT_EQ(playerProbe.label, "player");
    EXPECT_EQ(playerProbe.count, 3);
    EXPECT_TRUE(playerProbe.flag);
    EXPECT_EQ(playerProbe.offset, glm::vec3(1, 2, 3));
    EXPECT_EQ(playerProbe.speed, 0.0f) << "a field the file leaves out keeps its default";

    Probe& crowd = ProbeOf("Crowd");
    EXPECT_EQ(crowd.GetTransform().GetParent(), &player->GetTransform());
    EXPECT_EQ(crowd.target.Get(), player) << "an object id refers to that object";
    EXPECT_EQ(crowd.peer.Get(), &playerProbe) << "a component id refers to that component";

    EXPECT_EQ(Find("Hidden"), nullptr) << "inactive in the file";
}

TEST_F(SceneLoadTest, PrefabPlacedInASceneTakesTheScenesPlacementAndSetFields) {
    ASSERT_TRUE(engine::LoadSceneNow(world, "Level"));
    SceneObject* gate = Find("Gate_1");
    ASSERT_NE(gate, nullptr);
    EXPECT_EQ(gate->GetTag(), "Gate") << "the prefab's own value where the scene sets none";
    EXPECT_EQ(gate->GetTransform().GetPosition(), glm::vec3(0, -5, 0));

    Probe& gateProbe = *gate->GetComponent<Probe>();
    EXPECT_EQ(gateProbe.label, "gate1");
    EXPECT_EQ(gateProbe.speed, 1.5f) << "the prefab's value where the scene sets none";
    EXPECT_EQ(gateProbe.target.Get(), FindWithTag("Player")) << "ids in \"set\" are the scene's ids";

    // at() throws when the gate has no child, where plain indexing would read past the end.
    const Transform* bar = gate->GetTransform().GetChildren().at(0);
    EXPECT_EQ(gateProbe.peer.Get(), bar->GetSceneObject().GetComponent<Probe>())
        << "references inside the prefab point into this copy";
    EXPECT_EQ(gateProbe.targets.size(), 2u);
    EXPECT_EQ(gateProbe.targets[0].Get(), gate);
    EXPECT_EQ(gateProbe.targets[1].Get(), &bar->GetSceneObject());
    // This is a world position: the gate stands at y = -5 and the bar one unit above it, so the
    // scene's placement of the prefab root carries its children along.
    EXPECT_EQ(bar->GetPosition(), glm::vec3(0, -4, 0));
}

TEST_F(SceneLoadTest, LoadingRunsCreateAndActivateInTreeOrderThenStartsInTheFirstFrame) {
    ASSERT_TRUE(engine::LoadSceneNow(world, "Level"));
    // Each object gets OnCreate and OnActivate together before the next one begins, and parents
    // come before children: crowd hangs under player, bar under gate1. No OnStart may show up
    // before a frame has run.
    EXPECT_EQ(Take(), (Steps{"player.OnCreate", "player.OnActivate", "crowd.OnCreate", "crowd.OnActivate",
                             "gate1.OnCreate", "gate1.OnActivate", "bar.OnCreate", "bar.OnActivate"}));
    world.Frame(0);
    EXPECT_EQ(LifeSteps(Take()), (Steps{"player.OnStart", "crowd.OnStart", "gate1.OnStart", "bar.OnStart"}));
}

TEST_F(SceneLoadTest, SceneLoadWaitsForTheEndOfTheFrameAndSparesKeptObjects) {
    ASSERT_TRUE(engine::LoadSceneNow(world, "Level"));
    // The keeper starts as a child of the player, an object that goes with the old scene, so it
    // survives only if keeping it also detaches it.
    SceneObject& keeper = world.CreateObject("Keeper", &FindWithTag("Player")->GetTransform());
    keeper.AddComponent<Probe>().label = "keeper";
    keeper.KeepAcrossSceneLoads();
    EXPECT_EQ(keeper.GetTransform().GetParent(), nullptr) << "a kept object moves to the root";
    // A Ref turns false once its object is destroyed, so it can still be asked after the load,
    // when a plain pointer would dangle.
    Ref<SceneObject> oldPlayer(FindWithTag("Player"));
    world.Frame(0);
    Take();

    engine::LoadScene(world, "Next");
    EXPECT_TRUE(oldPlayer) << "nothing happens until the end of the frame";
    EXPECT_EQ(engine::ActiveSceneName(world), "Level");
    world.Frame(0);
    // The list is kept whole because the check of its first entry needs an OnUpdate, which
    // LifeSteps drops.
    const Steps steps = Take();
    EXPECT_EQ(LifeSteps(steps),
              (Steps{"player.OnDeactivate", "player.OnDestroyed", "crowd.OnDeactivate", "crowd.OnDestroyed",
                     "gate1.OnDeactivate", "gate1.OnDestroyed", "bar.OnDeactivate", "bar.OnDestroyed", "next.OnCreate",
                     "next.OnActivate", "next.OnStart"}))
        << "the old scene goes before the new one is made; the never-created hidden probe has no end";
    EXPECT_EQ(steps.front(), "player.OnUpdate") << "the old scene still ran its frame";
    EXPECT_FALSE(oldPlayer);
    EXPECT_EQ(engine::ActiveSceneName(world), "Next");
    EXPECT_NE(Find("Next"), nullptr);
    EXPECT_EQ(Find("Keeper"), &keeper);

    world.Frame(0);
    EXPECT_EQ(LifeSteps(Take()), Steps{});
    // One update for each of the three frames run since the keeper was made, the frame that
    // changed the scene included.
    EXPECT_EQ(keeper.GetComponent<Probe>()->updates, 3) << "the kept object goes on updating";
}

// A frame is drawn once it ends: a scene it loaded has started by then, so the frame shows the
// scene as its start set it up, not a blank one.
TEST_F(SceneLoadTest, SceneLoadedAtTheEndOfAFrameHasStartedWhenTheFrameEnds) {
    ASSERT_TRUE(engine::LoadSceneNow(world, "Level"));
    world.Frame(kFrame);
    engine::LoadScene(world, "Next");
    Take();
    world.Frame(kFrame);
    const Steps loaded = LifeSteps(Take());
    // back() on an empty list is undefined, so an empty one has to end the test here.
    ASSERT_FALSE(loaded.empty());
    EXPECT_EQ(loaded.back(), "next.OnStart");
    EXPECT_EQ(ProbeOf("Next").updates, 0) << "its first update waits for the next frame";

    world.Frame(kFrame);
    EXPECT_EQ(LifeSteps(Take()), Steps{}) << "it starts once";
    EXPECT_EQ(ProbeOf("Next").updates, 1);
}

TEST_F(SceneLoadTest, MissingSceneLeavesKeptObjectsAndAUsableWorld) {
    testing_probe::LogCapture log;
    SceneObject& keeper = world.CreateObject("Keeper");
    keeper.KeepAcrossSceneLoads();
    engine::LoadScene(world, "NoSuchScene");
    world.Frame(kFrame);
    EXPECT_EQ(Find("Keeper"), &keeper);
    EXPECT_NE(log.AllErrors().find("Scenes/NoSuchScene"), std::string::npos) << log.AllErrors();

    // A second request after the failed one shows that the failure neither stays pending nor
    // blocks later loads.
    engine::LoadScene(world, "Next");
    world.Frame(kFrame);
    EXPECT_NE(Find("Next"), nullptr);
}

TEST_F(SceneLoadTest, SavedTreeLoadsBackToTheSameFile) {
    ASSERT_TRUE(engine::LoadSceneNow(world, "Level"));
    const Json saved = SceneLoader::Save(*Find("Gate_1"));
    WriteAsset("Prefabs/Saved.json", saved.dump(2));
    // Selecting the temporary folder also clears the resource cache, so the copy has to come from
    // the file just written.
    UseTempAssets();
    SceneObject* copy = Instantiate("Prefabs/Saved");
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(SceneLoader::Save(*copy), saved);
    // Two saves that both lost a field would still be equal; the label shows that a value set by
    // the scene really went through the file.
    EXPECT_EQ(copy->GetComponent<Probe>()->label, "gate1");
}

}  // namespace
}  // namespace engine
