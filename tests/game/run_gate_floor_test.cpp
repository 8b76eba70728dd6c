/*
 * Checks how a gate floor loses hit points to human strikes, breaks, and holds the player until
 * then. One group of tests builds gates in code on the empty stage and delivers contacts by hand,
 * which gives exact figures for mass, sinking and hit points. The other plays the gate floor stage
 * through physics, where strikes also cost humans and the run can end. The two sides meet in the
 * player's isOnNotBreakedFloor flag and the AppUtil flags, which contacts set and release.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "engine/anim/ParticleEffect.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/ui/RichText.h"
#include "game/controller/GateController.h"
#include "tests/game/run_fixture.h"

using Vantrel::Controller::GateController;

class GateFloorTest : public RunFixture {
protected:
    // A gate floor built in code, under `parent` when given, with every part the gate uses.
    GateController& MakeGate(int hp, engine::Transform* parent = nullptr) {
        engine::SceneObject& object = MakeTrigger("Gate");
        // Done before the component is added and before any frame, so the gate already hangs in
        // its final tree when it starts.
        if (parent) object.GetTransform().SetParent(parent, false);
        auto& gate = object.AddComponent<GateController>();
        gate.gateHP = hp;
        engine::SceneObject& body = world->CreateObject("GateBody", &object.GetTransform());
        // The cube sits under the parts and the parts under the body, so sinking the body carries
        // both. Label and effects hang on the gate itself and outlive the parts when the gate
        // breaks.
        engine::SceneObject& parts = world->CreateObject("Parts", &body.GetTransform());
        engine::SceneObject& cube = world->CreateObject("CenterCube", &parts.GetTransform());
        engine::SceneObject& label = world->CreateObject("HpText", &object.GetTransform());
        auto& block = cube.AddComponent<engine::PhysicsBody>();
        block.isKinematic = true;
        // Below 3, so the first strike adds 0.6 and carries the mass over the limit where the
        // smaller step begins.
        block.mass = 2.5f;
        gate.CenterCubeRigidBody = &block;
        gate.GateGameObject = &body;
        gate.GatePartsGameObject = &parts;
        gate.HpTextGameObject = &label;
        gate.HpText = &label.AddComponent<engine::RichText>();
        gate.BreakedEffect =
            &world->CreateObject("Effect", &object.GetTransform()).AddComponent<engine::ParticleEffect>();
        gate.BreakedEffect2 =
            &world->CreateObject("Effect2", &object.GetTransform()).AddComponent<engine::ParticleEffect>();
        return gate;
    }

    // A bonus gate of the goal area: GoalParent > row > gate.
    GateController& MakeBonusGate(int hp) {
        engine::SceneObject& goalParent = world->CreateObject("GoalParent");
        // The tag is on the object two levels above the gate, not on the gate.
        goalParent.SetTag("GoalParent");
        engine::SceneObject& row = world->CreateObject("Row", &goalParent.GetTransform());
        return MakeGate(hp, &row.GetTransform());
    }

    // Needs at least one tagged human, as front() on an empty vector is undefined.
    engine::SceneObject& Striker() { return Humans().front()->GetSceneObject(); }
    void Strike(GateController& gate, int times = 1) {
        // The same human may strike again and again: the gate counts contacts, not different
        // humans.
        for (int i = 0; i < times; ++i) TriggerBegin(gate, ColliderOf(Striker()));
    }
    float BlockMass(GateController& gate) { return gate.CenterCubeRigidBody->mass; }
    // The body's height relative to the gate: 0 when untouched, negative once it has sunk.
    float Sunk(GateController& gate) { return gate.GateGameObject->GetTransform().GetLocalPosition().y; }

    void SetUp() override {
        // No tap follows, so gates are struck before the run begins; the contact test at the end
        // starts the run itself.
        StartScene(EMPTY_STAGE, 1);
        Frames(1);
    }
};

TEST_F(GateFloorTest, EveryStrikeTakesAHitPointWeighsTheBlockAndSinksTheGate) {
    GateController& gate = MakeGate(5);
    Frames(1);
    EXPECT_EQ(gate.HpText->text, "5");
    // 2.5 + 0.6 is 3.1; from there each strike adds 0.4, giving 3.5 and 3.9.
    const float expectedMass[] = {3.1f, 3.5f, 3.9f};
    for (int strike = 0; strike < 3; ++strike) {
        Strike(gate);
        // Gives the sinking time to finish, so each strike is measured at its full 0.1.
        Frames(7);
        EXPECT_NEAR(BlockMass(gate), expectedMass[strike], 1e-5f);
        EXPECT_NEAR(Sunk(gate), -0.1f * (strike + 1), 1e-5f);
    }
    EXPECT_EQ(gate.gateHP, 2);
    EXPECT_EQ(gate.HpText->text, "2");
    EXPECT_FALSE(gate.isBreaked);
}

TEST_F(GateFloorTest, MassStepsByTheBlocksWeight) {
    struct Case {
        float mass;
        float added;
    };
    // Each pair sits at an edge: below 3 adds 0.6, from 3 up to 10 adds 0.4, from 10 on adds 0.2.
    // The values 3 and 10 already belong to the smaller step.
    for (const Case c : {Case{0.5f, 0.6f}, Case{2.99f, 0.6f}, Case{3.0f, 0.4f}, Case{9.9f, 0.4f}, Case{10.0f, 0.2f},
                         Case{50.0f, 0.2f}})
        EXPECT_FLOAT_EQ(GateController::MassAddedPerHit(c.mass), c.added) << c.mass;
}

TEST_F(GateFloorTest, OneHitPointBreaksAtTheFirstStrikeWithoutWeighingOrSinking) {
    GateController& gate = MakeGate(1);
    Frames(1);
    // Kept apart from the gate's own field to see the object go: the reference turns false once
    // the object is destroyed.
    engine::Ref<engine::SceneObject> parts = gate.GatePartsGameObject;
    Strike(gate);
    EXPECT_TRUE(gate.isBreaked);
    EXPECT_FALSE(gate.HpTextGameObject->IsActiveSelf());
    EXPECT_TRUE(gate.BreakedEffect->IsPlaying());
    EXPECT_TRUE(gate.BreakedEffect2->IsPlaying());
    EXPECT_FLOAT_EQ(Sunk(gate), 0.0f);
    // The parts are checked only after a frame, while the flag, the label and the effects change
    // within the strike.
    Frames(1);
    EXPECT_FALSE(parts);
    EXPECT_TRUE(gate.GetSceneObject().IsActiveInHierarchy());  // its trigger stays
}

TEST_F(GateFloorTest, NoHitPointsInTheAssetBreakAtTheFirstStrike) {
    GateController& gate = MakeGate(0);
    Frames(1);
    EXPECT_EQ(gate.HpText->text, "0");
    Strike(gate);
    // The strike takes 0 to -1, so breaking cannot depend on landing exactly on 0.
    EXPECT_TRUE(gate.isBreaked);
}

TEST_F(GateFloorTest, BonusGateShowsItsMultiplierAndCountsOnlyInsideTheGoalArea) {
    GateController& inside = MakeBonusGate(4);
    GateController& early = MakeBonusGate(1);
    Frames(1);
    EXPECT_EQ(inside.HpText->text, "x4");
    // Struck before the goal is reached: its single hit point is used up, but the player's tally
    // must not grow.
    Strike(early);
    EXPECT_EQ(Player().BreakedGoalGateCounteInLevel, 0);

    AppUtil::IS_GOALED = true;
    // One of the four hit points is left, yet the label keeps the multiplier instead of counting
    // down.
    Strike(inside, 3);
    EXPECT_EQ(inside.HpText->text, "x4");
    Strike(inside, 3);  // the breaking strike and two on the broken gate
    EXPECT_EQ(Player().BreakedGoalGateCounteInLevel, 1);
    // 4 - 6. A broken gate still loses hit points, but it is tallied once.
    EXPECT_EQ(inside.gateHP, -2);
}

TEST_F(GateFloorTest, AGateAtTheLowestHitPointsBreaksAndStaysThereUnderMoreStrikes) {
    GateController& gate = MakeGate(std::numeric_limits<std::int32_t>::min());
    Frames(1);
    Strike(gate, 2);
    EXPECT_TRUE(gate.isBreaked);
    // One less would overflow a signed 32-bit value, so the hit points must stay at the minimum.
    EXPECT_EQ(gate.gateHP, std::numeric_limits<std::int32_t>::min());
}

TEST_F(GateFloorTest, GateIgnoresEverythingButHumans) {
    GateController& gate = MakeGate(2);
    Frames(1);
    TriggerBegin(gate, PlayerCollider());
    EXPECT_EQ(gate.gateHP, 2);
}

// Has no SetUp of its own, because each test picks its stage and crowd size.
class GateFloorRunTest : public RunFixture {};

TEST_F(GateFloorRunTest, PlayerRestsOnTheGateUntilItBreaksThenFallsOn) {
    StartScene(GATE_FLOOR_STAGE, 5);
    StartRun();
    auto& player = Player();
    auto* gate = world->FindWithTag("Gate")->GetComponent<GateController>();
    ASSERT_TRUE(RunUntil([&] { return player.isOnNotBreakedFloor; }, 120));
    EXPECT_TRUE(AppUtil::IS_COLIDING_GATE);
    const float restY = player.GetTransform().GetPosition().y;
    ASSERT_TRUE(RunUntil([&] { return gate->isBreaked; }, 300));
    // The player has not moved while the humans wore the gate down.
    EXPECT_NEAR(player.GetTransform().GetPosition().y, restY, 1e-3f);
    // The release is not expected in the same frame as the break, hence the few frames allowed.
    ASSERT_TRUE(RunUntil([&] { return !player.isOnNotBreakedFloor; }, 5));
    Frames(30);
    EXPECT_LT(player.GetTransform().GetPosition().y, restY - 5.0f);
    // Each strike killed its human except, maybe, the one that broke the gate.
    EXPECT_GE(Count(), 2);
    // Three hit points cost three of the five humans, or two if the one that broke the gate lived.
    EXPECT_LE(Count(), 3);
    EXPECT_EQ(Count(), LivingHumans());
    EXPECT_TRUE(AppUtil::IS_PLAYING);
}

// A floor that no living human can still strike would hold the player for ever.
TEST_F(GateFloorRunTest, FloorNoLivingHumanCanReachLetsTheRunGoOn) {
    struct Case {
        const char* name;
        bool crowdBelow;  // else every human is dead while the count still says 3
        bool floorBreaks;
        bool playing;
    };
    const Case cases[] = {
        {"the crowd fell beside the floor", true, true, true},
        {"a count with no humans", false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FreshWorld();
        StartScene(GATE_FLOOR_STAGE, 18);
        auto* gate = world->FindWithTag("Gate")->GetComponent<GateController>();
        // Far more than 18 humans can wear down, so a break can only come from the rule under
        // test.
        gate->gateHP = 1000;
        StartRun();
        auto& player = Player();
        ASSERT_TRUE(RunUntil([&] { return player.isOnNotBreakedFloor; }, 120));
        const float floorY = gate->GetTransform().GetPosition().y;
        for (auto* human : Humans()) {
            // Some may have died on the floor already; they must not be handled a second time.
            if (human->isHit) continue;
            if (c.crowdBelow) {
                engine::Transform& t = human->GetTransform();
                // 30 to the side and 10 below the floor, where these humans can no longer strike
                // it.
                t.SetPosition({t.GetPosition().x + 30.0f, floorY - 10.0f, 0.0f});
            } else {
                human->hitFloor();
            }
        }
        // The deaths lowered the count, so it is raised again to disagree with an empty crowd.
        if (!c.crowdBelow) Profile().SetCurrentOwnDiskCount(3);
        // Taken before the frames run: the count must end at the humans really alive, which is 0
        // in the second case.
        const int living = LivingHumans();
        Frames(10);
        // With living humans below, the floor gives way despite its hit points and the run goes
        // on; with none, it stays whole and the run ends.
        EXPECT_EQ(gate->isBreaked, c.floorBreaks);
        EXPECT_EQ(AppUtil::IS_PLAYING, c.playing);
        EXPECT_FALSE(AppUtil::IS_PLAYER_WON);
        EXPECT_EQ(Count(), living);
        if (c.floorBreaks) {
            Frames(30);
            EXPECT_LT(player.GetTransform().GetPosition().y, floorY - 3.0f);
        }
    }
}

TEST_F(GateFloorRunTest, CrowdSmallerThanTheHitPointsDiesOnTheGateAndLoses) {
    StartScene(GATE_FLOOR_STAGE, 2);
    StartRun();
    ASSERT_TRUE(RunUntil([] { return AppUtil::IS_GAMEOVER; }, 600));
    // Two strikes leave one of the three hit points, so the crowd is gone before the floor is.
    EXPECT_EQ(Count(), 0);
    EXPECT_FALSE(AppUtil::IS_PLAYER_WON);
    EXPECT_FALSE(world->FindWithTag("Gate")->GetComponent<GateController>()->isBreaked);
}

TEST_F(GateFloorTest, ContactsSetAndReleaseThePlayersHold) {
    // Holding the player is checked during a run, which SetUp does not start.
    StartRun();
    auto& player = Player();
    GateController& gate = MakeGate(3);
    engine::Collider& floor = ColliderOf(gate.GetSceneObject());
    engine::Collider& saw = ColliderOf(MakeTrigger("ChainSaw"));
    engine::Collider& pendulum = ColliderOf(MakeTrigger("Pendulum"));
    Frames(1);

    TriggerBegin(player, floor);
    EXPECT_TRUE(player.isOnNotBreakedFloor);
    EXPECT_TRUE(AppUtil::IS_COLIDING_GATE);
    TriggerContinue(player, floor);
    EXPECT_TRUE(player.isOnNotBreakedFloor);
    gate.isBreaked = true;
    // The break alone does not free the player here; the next continued contact sees the broken
    // gate and lets go.
    TriggerContinue(player, floor);
    EXPECT_FALSE(player.isOnNotBreakedFloor);
    TriggerEnd(player, floor);
    // Unlike the hold, this flag is checked only after the contact has ended.
    EXPECT_FALSE(AppUtil::IS_COLIDING_GATE);

    TriggerBegin(player, saw);
    // A chainsaw holds the player just as a floor does, but has nothing to break, so the end of
    // the contact releases it.
    EXPECT_TRUE(player.isOnNotBreakedFloor);
    TriggerEnd(player, saw);
    EXPECT_FALSE(player.isOnNotBreakedFloor);

    TriggerBegin(player, pendulum);
    EXPECT_FALSE(player.isOnNotBreakedFloor);
    // A pendulum sets no hold itself, so one is set by hand to show that the end of its contact
    // clears it.
    player.isOnNotBreakedFloor = true;
    TriggerEnd(player, pendulum);
    EXPECT_FALSE(player.isOnNotBreakedFloor);
}
