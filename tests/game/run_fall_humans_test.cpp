/*
 * Follows the falling humans through a run: how they start, trail the player, reach their speed
 * limit, die on gates and hazards, and come to rest at the goal. Most tests get a scene with a
 * chosen number of humans from StartWithHumans, report contacts by hand and then compare the
 * humans with the shared crowd count. That count drops at the moment of death, while the human's
 * objects stay for another half second, so the two are checked separately. Movement tests hold the
 * ball in place where its fall would get in the way.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include <glm/gtx/quaternion.hpp>

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleEffect.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/scene/Instantiate.h"
#include "game/controller/ChainSawController.h"
#include "game/controller/Crowd.h"
#include "game/controller/GateController.h"
#include "game/controller/PendulumController.h"
#include "tests/game/run_fixture.h"

using Vantrel::Controller::ChainSawController;
using Vantrel::Controller::FallHumanController;
using Vantrel::Controller::GateController;
using Vantrel::Controller::PendulumController;

class FallHumansTest : public RunFixture {
protected:
    // The scene with `count` starting humans and the run under way.
    FallHumanController& StartWithHumans(int count) {
        // Raises the playing flag directly instead of going through a tap. The frame after it lets
        // the humans see the flag before a test touches them.
        StartScene(EMPTY_STAGE, count);
        AppUtil::IS_PLAYING = true;
        Frames(1);
        return *Humans().front();
    }

    template <class Hazard>
    Hazard& MakeHazard(const std::string& tag) {
        return MakeTrigger(tag).template AddComponent<Hazard>();
    }

    // Destruction is deferred, so the body may be marked for removal or already gone, depending on
    // how many frames have passed. Both count as dying; a body that is still kept does not.
    static bool IsDying(const FallHumanController& human) {
        const engine::PhysicsBody* body = human.bodyGameObjectRigidBody.Get();
        return human.isHit && !human.bodyGameObject->IsActiveSelf() && (!body || body->IsDestroyPending());
    }
};

TEST_F(FallHumansTest, GateFloorDeathCountsOffAtOnceAndRemovesTheHumanHalfASecondLater) {
    FallHumanController& human = StartWithHumans(3);
    // A Ref turns false when its object is destroyed, which makes it possible to ask afterwards. A
    // plain pointer or the human reference would dangle by then.
    engine::Ref<engine::SceneObject> tree = &human.GetTransform().GetParent()->GetSceneObject();
    human.hitFloor();
    EXPECT_EQ(Count(), 2);
    EXPECT_EQ(Player().CountText->text, "2");
    Frames(1);
    EXPECT_TRUE(IsDying(human));
    EXPECT_TRUE(human.GetComponent<engine::ParticleEffect>()->IsPlaying());
    // A dying human keeps its tag until it is removed, so for half a second a search by tag finds
    // more humans than the count says.
    EXPECT_TRUE(human.GetSceneObject().CompareTag("FallHuman"));
    // With the frame above this makes 31, or 0.52 s, just past the half second.
    Frames(30);
    EXPECT_FALSE(tree);
}

TEST_F(FallHumansTest, ADyingHumanIsCountedOffOnlyOnce) {
    FallHumanController& human = StartWithHumans(3);
    human.hitFloor();
    // The first hit takes the count from 3 to 2. The second hit, the saw and the directly started
    // sequence must all find the human already hit and leave the count alone.
    human.hitFloor();
    EXPECT_EQ(Count(), 2);
    auto& saw = MakeHazard<ChainSawController>("ChainSaw");
    Frames(1);
    TriggerBegin(human, ColliderOf(saw.GetSceneObject()));
    human.StartSequence("hitObstacle");
    EXPECT_EQ(Count(), 2);
}

TEST_F(FallHumansTest, CountNeverDropsBelowZero) {
    FallHumanController& human = StartWithHumans(2);
    // Puts the count out of step with the two living humans, so that one more death would take it
    // to -1 if it weren't stopped at zero.
    Profile().SetCurrentOwnDiskCount(0);
    human.hitFloor();
    EXPECT_EQ(Count(), 0);
}

TEST_F(FallHumansTest, UnbrokenGateFloorKillsAndLosesAHitPointBrokenOnePassesThrough) {
    StartWithHumans(3);
    engine::SceneObject& floor = MakeTrigger("Gate");
    auto& gate = floor.AddComponent<GateController>();
    gate.gateHP = 5;
    Frames(1);
    auto humans = Humans();
    // A contact has two sides and both are reported by hand: the human's side kills it, and the
    // gate's side takes its hit points from 5 to 4.
    TriggerBegin(*humans[0], ColliderOf(floor));
    TriggerBegin(gate, ColliderOf(humans[0]->GetSceneObject()));
    EXPECT_TRUE(humans[0]->isHit);
    EXPECT_EQ(gate.gateHP, 4);
    EXPECT_EQ(Count(), 2);

    // Broken by hand, with hit points left, to show that the human goes by this flag and not by
    // the points.
    gate.isBreaked = true;
    TriggerBegin(*humans[1], ColliderOf(floor));
    EXPECT_FALSE(humans[1]->isHit);
    EXPECT_EQ(Count(), 2);
}

TEST_F(FallHumansTest, ArmedHazardsKillPassedOnesDoNot) {
    StartWithHumans(4);
    auto& saw = MakeHazard<ChainSawController>("ChainSaw");
    auto& pendulum = MakeHazard<PendulumController>("Pendulum");
    Frames(1);
    auto humans = Humans();
    TriggerBegin(*humans[0], ColliderOf(saw.GetSceneObject()));
    TriggerBegin(*humans[1], ColliderOf(pendulum.GetSceneObject()));
    EXPECT_TRUE(IsDying(*humans[0]));
    EXPECT_TRUE(IsDying(*humans[1]));
    EXPECT_EQ(Count(), 2);

    // The same two hazards, now marked as passed, must let the other two humans through.
    saw.Passed();
    pendulum.Passed();
    TriggerBegin(*humans[2], ColliderOf(saw.GetSceneObject()));
    TriggerBegin(*humans[3], ColliderOf(pendulum.GetSceneObject()));
    EXPECT_FALSE(humans[2]->isHit);
    EXPECT_FALSE(humans[3]->isHit);
    EXPECT_EQ(Count(), 2);

    // Past the half second of dying: the two victims are gone, and a search by tag finds just the
    // two survivors.
    Frames(31);
    EXPECT_EQ(world->FindObjectsWithTag("FallHuman").size(), 2u);
}

TEST_F(FallHumansTest, GoalTriggerRaisesTheSpeedLimit) {
    FallHumanController& human = StartWithHumans(1);
    EXPECT_FLOAT_EQ(human.maxspeed, -22.5f);
    TriggerBegin(human, ColliderOf(MakeTrigger("Goal")));
    // Speeds point downwards, so the more negative limit is the faster one.
    EXPECT_FLOAT_EQ(human.maxspeed, -28.5f);
}

// The goal's end is a basin: a human that reaches it stands there, feet on the floor, while the
// run goes on around it.
TEST_F(FallHumansTest, AHumanThatReachesTheGoalsEndStandsOnItsFloor) {
    struct Case {
        const char* tag;
        bool trigger;
        float feetY;  // the floor: a goal block's top, the bottom of a goal end's trigger
    };
    // Both heights fit a box 1 high around -500: its top is at -499.5, its bottom at -500.5. The
    // block is solid and carries the human on top, while the goal end is a volume the human sinks
    // into down to its lower face.
    for (const Case c : {Case{"GoalBlock", false, -499.5f}, Case{"GoalEnd", true, -500.5f}}) {
        SCOPED_TRACE(c.tag);
        FallHumanController& human = StartWithHumans(1);
        // Lets the human fall for a moment first, so that it has a speed and possibly a tilt to
        // lose when it lands.
        Frames(10);
        engine::SceneObject& end = MakeTrigger(c.tag);
        auto& box = *end.GetComponent<engine::BoxCollider>();
        box.isTrigger = c.trigger;
        box.size = {24.0f, 1.0f, 3.0f};
        TriggerBegin(human, box);
        const float x = human.GetTransform().GetPosition().x;
        // A falling human would drift after the player. One that stands must keep its x, so the
        // player is moved 5 aside to tempt it.
        Player().PlayerGameObject->GetTransform().SetLocalPosition({5.0f, 0.0f, 0.0f});
        Frames(30);
        const engine::Transform& t = human.GetTransform();
        EXPECT_NEAR(t.GetPosition().y, c.feetY + FallHumanController::STANDING_HEIGHT, 1e-3f);
        EXPECT_FLOAT_EQ(t.GetPosition().x, x);
        EXPECT_NEAR(glm::angle(t.GetRotation()), 0.0f, 1e-3f);
        EXPECT_FALSE(human.isHit);
        // The next case loads its own scene, and this box must not be left to meet the new human.
        engine::Destroy(&end);
        Frames(1);
    }
}

TEST_F(FallHumansTest, HumansFallAtTheirSpeedLimit) {
    FallHumanController& human = StartWithHumans(1);
    Frames(60);
    const float limited = human.bodyGameObjectRigidBody->GetVelocity().y;
    // The push stops once the limit is reached, but the speed isn't cut back to it. It therefore
    // ends a little past -22.5, somewhere above -24.5.
    EXPECT_LE(limited, -22.5f);
    EXPECT_GT(limited, -22.5f - 2.0f);  // one step's push past the limit at most
}

TEST_F(FallHumansTest, StartingHumanOffCentreRisesByTwiceItsOffset) {
    StartScene(EMPTY_STAGE, 2);
    auto humans = Humans();
    // The offsets are set before the run because the rise is worked out from them when it starts.
    // An offset of 3 gives 2 * 3 = 6, and one of 0 gives no rise.
    humans[0]->FallHumanGameObject->GetTransform().SetLocalPosition({0, 0, 0});
    humans[1]->FallHumanGameObject->GetTransform().SetLocalPosition({3, 0, 0});
    const float startY0 = humans[0]->ParentGameObject->GetTransform().GetPosition().y;
    const float startY1 = humans[1]->ParentGameObject->GetTransform().GetPosition().y;
    StartRun();
    // 250 frames are 4.17 s, so the rise is complete and the final height can be compared closely.
    Frames(250);  // past the 4 s rise
    EXPECT_FLOAT_EQ(humans[0]->ParentGameObject->GetTransform().GetPosition().y, startY0);
    EXPECT_NEAR(humans[1]->ParentGameObject->GetTransform().GetPosition().y - startY1, 6.0f, 1e-4f);
    EXPECT_TRUE(humans[0]->isFirstHuman);
}

TEST_F(FallHumansTest, StartingHumansWaitForTheRunThenStartRunning) {
    StartScene(EMPTY_STAGE, 1);
    FallHumanController& human = *Humans().front();
    Frames(10);
    EXPECT_EQ(human.bodyGameObjectAnimator->CurrentState(), "Idle");
    StartRun();
    Frames(1);
    EXPECT_EQ(human.bodyGameObjectAnimator->CurrentState(), "Running");
    // The running speed is checked as a range, from 0.1 to 1, and not as one value.
    EXPECT_GE(human.bodyGameObjectAnimator->Speed(), 0.1f);
    EXPECT_LE(human.bodyGameObjectAnimator->Speed(), 1.0f);
    EXPECT_FLOAT_EQ(human.bodyGameObjectRigidBody->maxAngularVelocity, 180.0f);
}

TEST_F(FallHumansTest, HumanAddedDuringTheRunStartsRunningInItsFirstStepAndShiftsSideways) {
    StartWithHumans(1);
    // Created while the run is already going, as opposed to the starting humans that wait in the
    // scene. It must skip the idle state and not count as a first human.
    engine::SceneObject* added = engine::Instantiate("FallHumanParent");
    ASSERT_NE(added, nullptr);
    auto* human = added->GetComponentInChildren<FallHumanController>();
    Frames(1);
    EXPECT_FALSE(human->isFirstHuman);
    EXPECT_EQ(human->bodyGameObjectAnimator->CurrentState(), "Running");
    // 21 frames in all, 0.35 s. The shift moves the inner object and is checked as a range of 4 to
    // either side; the parent has to stay in the plane z = 0.
    Frames(20);  // past the 0.25 s shift
    const float shift = human->FallHumanGameObject->GetTransform().GetLocalPosition().x;
    EXPECT_GE(shift, -4.0f);
    EXPECT_LE(shift, 4.0f);
    EXPECT_FLOAT_EQ(added->GetTransform().GetPosition().z, 0.0f);
}

// The humans of a step share one read of the point they follow; a move of the player made by
// anything else between two of them in the step reaches the later one at once.
TEST_F(FallHumansTest, AMoveOfThePlayerBetweenTwoHumansOfAStepReachesTheSecond) {
    // Stands in for other code that moves the player in the middle of a step, by 5 to the side
    // each time.
    struct Mover : engine::Component {
        engine::Transform* player = nullptr;
        void OnFixedStep() override { player->SetLocalPosition(player->GetLocalPosition() + glm::vec3(5, 0, 0)); }
    };
    StartWithHumans(1);
    Player().isOnNotBreakedFloor = true;
    auto spawn = [] {
        engine::SceneObject* parent = engine::Instantiate(Vantrel::Controller::Crowd::FALL_HUMAN_TEMPLATE);
        return parent->GetComponentInChildren<FallHumanController>();
    };
    // The order of creation matters: first human, mover, second human. The test counts on steps
    // running in that order, so that the move falls between the two.
    FallHumanController* first = spawn();
    engine::World::Current().CreateObject("Mover").AddComponent<Mover>().player =
        &Player().PlayerGameObject->GetTransform();
    FallHumanController* second = spawn();
    Frames(3);
    // Compares the parents, which do the following. The random-looking sideways shift sits on the
    // inner object and would blur the result.
    const float firstX = first->ParentGameObject->GetTransform().GetPosition().x;
    const float secondX = second->ParentGameObject->GetTransform().GetPosition().x;
    EXPECT_GT(secondX, firstX) << "the second follows the point the mover has just moved";
}

TEST_F(FallHumansTest, HumansDriftAfterThePlayerSideways) {
    StartWithHumans(1);
    FallHumanController& human = *Humans().front();
    Player().isOnNotBreakedFloor = true;
    Player().PlayerGameObject->GetTransform().SetLocalPosition({5, 0, 0});
    // One frame closes part of the distance of 5 and not the whole of it. After two more seconds,
    // what is left is below 0.05.
    Frames(1);
    const float early = human.ParentGameObject->GetTransform().GetPosition().x;
    EXPECT_GT(early, 0.0f);
    EXPECT_LT(early, 5.0f);  // a human above the player lags behind its moves
    Frames(120);
    EXPECT_NEAR(human.ParentGameObject->GetTransform().GetPosition().x, 5.0f, 0.05f);
}

// A human at rest on the point it follows leaves its parent as it is, step after step; a move of
// its parent, of the parent's container or of that point made by anything else is followed at its
// next step: back to the plane of the course, and after the point.
TEST_F(FallHumansTest, AHumanAtRestFollowsAgainAfterAnyOtherMove) {
    using Pick = std::function<engine::Transform&(FallHumanController&)>;
    // The return type has to be spelled out. Without it the lambda would return its result by
    // value, and the case would not move the real transform.
    const Pick parent = [](FallHumanController& h) -> engine::Transform& { return h.ParentGameObject->GetTransform(); };
    const Pick container = [](FallHumanController& h) -> engine::Transform& {
        return *h.ParentGameObject->GetTransform().GetParent();
    };
    const Pick followed = [](FallHumanController&) -> engine::Transform& {
        return engine::FindWithTag("PlayerContainer")->GetTransform();
    };
    struct Case {
        const char* moved;
        Pick transform;
        glm::vec3 by;
    };
    const Case cases[] = {
        {"its parent out of the plane", parent, {0, 0, 2}},
        {"its parent sideways", parent, {1, 0, 0}},
        {"the parent's container out of the plane", container, {0, 0, 2}},
        {"the parent's container sideways", container, {1, 0, 0}},
        {"the point it follows sideways", followed, {1, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.moved);
        // Loads the scene again for each case, so a container or point moved earlier doesn't carry
        // over.
        FallHumanController& human = StartWithHumans(1);
        Player().isOnNotBreakedFloor = true;
        const engine::Transform& placed = parent(human);
        // Measured in world space, so moving the container changes the gap even though the
        // parent's local position stays the same.
        const auto gap = [&] { return std::abs(placed.GetPosition().x - followed(human).GetPosition().x); };
        // Waits for exactly zero, not merely a small gap. A human at rest leaves its parent
        // untouched, and the two frames after this confirm that it stays so.
        ASSERT_TRUE(RunUntil([&] { return gap() == 0.0f; })) << "the human comes to rest on the point";
        Frames(2);
        ASSERT_EQ(gap(), 0.0f);
        engine::Transform& moved = c.transform(human);
        moved.SetLocalPosition(moved.GetLocalPosition() + c.by);
        // Read before a frame runs, so this is the full effect of the move: 1 for the sideways
        // cases and 0 for those out of the plane.
        const float gapAfterMove = gap();
        Frames(2);
        EXPECT_EQ(placed.GetPosition().z, 0.0f);
        // A move out of the plane leaves no sideways gap to close, so the check of z is the whole
        // test. For the others, the gap of 1 must have shrunk after two frames without being gone.
        if (gapAfterMove == 0.0f) continue;
        EXPECT_LT(gap(), gapAfterMove);
        EXPECT_GT(gap(), 0.0f) << "a follow, not a jump";
    }
}
