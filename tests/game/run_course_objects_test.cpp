/*
 * Checks the objects a player meets on the course: saws, pendulums, spinners, coins and the goal's
 * confetti. Hazards are tested in a nearly empty world, where an object tagged as the player is
 * moved up and down past them. Coins need the loaded scene because they add to the player's count,
 * while the goal is wired by hand with effects whose particles can be counted. Contacts are
 * reported directly through TriggerBegin, and Frames supplies the time, 60 frames to the second
 * unless a test gives another length.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/anim/ParticleEffect.h"
#include "game/controller/AutoRotate.h"
#include "game/controller/ChainSawController.h"
#include "game/controller/CoinController.h"
#include "game/controller/GoalController.h"
#include "game/controller/PendulumController.h"
#include "tests/game/run_fixture.h"

using Vantrel::Controller::ChainSawController;
using Vantrel::Controller::PendulumController;

namespace {
// The angle between two rotations, in degrees.
float DegreesBetween(const glm::quat& a, const glm::quat& b) {
    // The dot product of two unit quaternions is the cosine of half the angle, hence the doubling:
    // cos 24 degrees gives 48. The absolute value treats q and -q as the same rotation, and the
    // cap at 1 keeps a rounding error from making acos return NaN.
    return glm::degrees(2.0f * std::acos(std::min(1.0f, std::abs(glm::dot(a, b)))));
}
}  // namespace

// Hazards on their own: a bare object tagged "Player" stands in for the player.
class HazardTest : public RunFixture {
protected:
    HazardTest() {
        player = &world->CreateObject("Player");
        player->SetTag("Player");
    }

    // Builds a hazard at the given height with a child as its moving part. The part is assigned
    // before a frame runs, because the hazard turns it while updating.
    template <class Hazard>
    Hazard& MakeHazard(float y) {
        engine::SceneObject& object = world->CreateObject("Hazard");
        object.GetTransform().SetPosition({0, y, 0});
        engine::SceneObject& part = world->CreateObject("Part", &object.GetTransform());
        auto& hazard = object.AddComponent<Hazard>();
        // The two hazard types name their moving part differently. With a plain if, both branches
        // would have to compile for each type, and one of them could not.
        if constexpr (std::is_same_v<Hazard, ChainSawController>)
            hazard.chainsaw = &part;
        else
            hazard.Hinge = &part;
        return hazard;
    }
    void PlayerAt(float y) { player->GetTransform().SetPosition({0, y, 0}); }
    // Brings the angle from 0..360 into -180..180, so a swing to the left reads as -45 and not as
    // 315.
    float HingeZ(PendulumController& pendulum) {
        const float z = pendulum.Hinge->GetTransform().GetEulerAngles().z;
        return z > 180.0f ? z - 360.0f : z;
    }

    engine::SceneObject* player;
};

TEST_F(HazardTest, ChainSawIsPassedOnceThePlayerIsMoreThan15BelowWhetherPlayingOrNot) {
    struct Case {
        float playerY;
        bool passed;
    };
    // Exactly 15 below is not yet passed; 15.1 is. Saws from earlier rounds stay in the world, but
    // the check looks at the new one alone.
    for (const Case c : {Case{0, false}, Case{-14.9f, false}, Case{-15, false}, Case{-15.1f, true}, Case{-40, true}}) {
        auto& saw = MakeHazard<ChainSawController>(0);
        PlayerAt(c.playerY);
        Frames(1);
        EXPECT_EQ(saw.isPassed, c.passed) << c.playerY;
    }
}

TEST_F(HazardTest, ChainSawStaysPassedAndSpinsItsBlade) {
    auto& saw = MakeHazard<ChainSawController>(0);
    PlayerAt(-20);
    Frames(1);
    // The player is level with the saw again, yet the saw must stay passed: the mark isn't worked
    // out afresh from the height.
    PlayerAt(0);
    Frames(9);
    EXPECT_TRUE(saw.isPassed);
    // One frame and then nine make ten, and at 2 degrees a frame about x that is -20.
    const glm::quat expected = engine::QuatFromEuler({-20, 0, 0});
    EXPECT_LT(DegreesBetween(saw.chainsaw->GetTransform().GetLocalRotation(), expected), 0.01f);
}

TEST_F(HazardTest, PendulumIsPassedOnlyWhilePlaying) {
    auto& pendulum = MakeHazard<PendulumController>(0);
    PlayerAt(-20);
    Frames(2);
    EXPECT_FALSE(pendulum.isPassed);
    EXPECT_TRUE(pendulum.isStarted);  // not playing and below: it swings all the same
    // The player hasn't moved since the last check; the playing flag alone makes the difference.
    AppUtil::IS_PLAYING = true;
    Frames(1);
    EXPECT_TRUE(pendulum.isPassed);
}

TEST_F(HazardTest, PendulumStartsSwingingAsThePlayerComesWithin80) {
    auto& pendulum = MakeHazard<PendulumController>(0);
    AppUtil::IS_PLAYING = true;
    // At a distance of exactly 80 the pendulum still hangs; 79.9 sets it off.
    PlayerAt(80);
    Frames(2);
    EXPECT_FALSE(pendulum.isStarted);
    PlayerAt(79.9f);
    Frames(1);
    EXPECT_TRUE(pendulum.isStarted);
}

TEST_F(HazardTest, PendulumSwingsLeftThenRight) {
    auto& pendulum = MakeHazard<PendulumController>(0);
    PlayerAt(10);
    // This frame lets the pendulum notice the player and start, so the 150 frames that follow are
    // swing time.
    Frames(1);
    Frames(150);  // 2.5 s: the first swing, to the left, is over
    EXPECT_NEAR(HingeZ(pendulum), -45.0f, 3.0f);
    Frames(144);  // another 2.4 s: on the right
    // Near an end of the swing the angle changes with the timing of a few frames, hence the wide
    // tolerance of 3 degrees.
    EXPECT_NEAR(HingeZ(pendulum), 45.0f, 3.0f);
}

TEST_F(HazardTest, PendulumPassedMidSwingFinishesTheSwingAndStaysThere) {
    auto& pendulum = MakeHazard<PendulumController>(0);
    AppUtil::IS_PLAYING = true;
    PlayerAt(10);
    Frames(60);
    // One second into the swing. Two more seconds take it past the 2.5 s end at -45, and the five
    // seconds after that would show a return swing if one followed.
    pendulum.Passed();
    Frames(120);
    EXPECT_NEAR(HingeZ(pendulum), -45.0f, 1e-3f);
    Frames(300);
    EXPECT_NEAR(HingeZ(pendulum), -45.0f, 1e-3f);
}

TEST_F(HazardTest, AutoRotateTurnsWithFrameTime) {
    engine::SceneObject& spinner = world->CreateObject("Spinner");
    spinner.AddComponent<AutoRotate>();
    // Thirty frames of 1/30 s make one second, so the expected 48 is the turn per second. The
    // frames are twice the usual length, which would expose a rate counted per frame.
    Frames(30, 1.0f / 30.0f);
    EXPECT_LT(DegreesBetween(spinner.GetTransform().GetLocalRotation(), engine::QuatFromEuler({0, 48, 0})), 0.01f);
}

class CoinTest : public RunFixture {
protected:
    // The effect sits on the coin's own object and the model is a child, so the model can be
    // hidden while the burst goes on. With 12 particles a burst, a second one would show as 24.
    CoinController& MakeCoin() {
        engine::SceneObject& object = MakeTrigger("Untagged");
        engine::SceneObject& model = world->CreateObject("CoinModel", &object.GetTransform());
        object.AddComponent<engine::ParticleEffect>().burstCount = 12;
        auto& coin = object.AddComponent<CoinController>();
        coin.CoinObject = &model;
        return coin;
    }
};

TEST_F(CoinTest, CoinIsCountedOnceWhateverTouchesItTwice) {
    StartScene();
    CoinController& coin = MakeCoin();
    Frames(1);
    TriggerBegin(coin, PlayerCollider());
    // The repeated contact must change nothing: the coin count stays at 1, the particles at 12 and
    // the haptic events at 1.
    TriggerBegin(coin, PlayerCollider());
    EXPECT_TRUE(coin.isCorrected);
    EXPECT_FALSE(coin.CoinObject->IsActiveSelf());
    EXPECT_EQ(Player().CorrectedCoinInLevel, 1);
    EXPECT_EQ(coin.GetComponent<engine::ParticleEffect>()->Particles().size(), 12u);
    EXPECT_EQ(Haptics().events.size(), 1u);
}

TEST_F(CoinTest, HumansDoNotCollectCoins) {
    StartScene(EMPTY_STAGE, 1);
    CoinController& coin = MakeCoin();
    Frames(1);
    TriggerBegin(coin, ColliderOf(Humans().front()->GetSceneObject()));
    EXPECT_FALSE(coin.isCorrected);
    EXPECT_EQ(Player().CorrectedCoinInLevel, 0);
}

TEST_F(CoinTest, CoinSpinsUntilCollected) {
    StartScene();
    CoinController& coin = MakeCoin();
    Frames(10);
    const glm::quat turned = coin.CoinObject->GetTransform().GetLocalRotation();
    EXPECT_LT(DegreesBetween(turned, engine::QuatFromEuler({0, -10, 0})), 0.01f);
    coin.Corrected();
    Frames(10);
    // An exact comparison is right here, since a collected coin's model must not be turned at all.
    EXPECT_EQ(coin.CoinObject->GetTransform().GetLocalRotation(), turned);
}

class GoalConfettiTest : public RunFixture {
protected:
    GoalConfettiTest() {
        engine::SceneObject& object = world->CreateObject("Goal");
        object.AddComponent<engine::BoxCollider>().isTrigger = true;
        goal = &object.AddComponent<GoalController>();
        // Listed pair by pair, left then right. The effects vector takes over this order, and
        // PairBursts depends on it when it adds neighbours.
        engine::Ref<engine::ParticleEffect>* slots[] = {
            &goal->GoalEffectLeft,  &goal->GoalEffectRight,  &goal->GoalEffect2Left, &goal->GoalEffect2Right,
            &goal->GoalEffect3Left, &goal->GoalEffect3Right, &goal->GoalEffect4Left, &goal->GoalEffect4Right,
        };
        for (auto* slot : slots) {
            auto& effect =
                world->CreateObject("Confetti", &object.GetTransform()).AddComponent<engine::ParticleEffect>();
            effect.burstCount = 5;
            // Longer than a test lasts, so no particle expires and the number alive equals the
            // number sent.
            effect.lifetime = 10.0f;
            *slot = &effect;
            effects.push_back(&effect);
        }
        player = &MakeTrigger("Player");
        human = &MakeTrigger("FallHuman");
        // Gives the goal a frame to start up before a contact is reported to it.
        Frames(1);
    }
    // How many particles each pair has sent so far.
    std::vector<std::size_t> PairBursts() {
        std::vector<std::size_t> bursts;
        for (std::size_t i = 0; i < effects.size(); i += 2)
            bursts.push_back(effects[i]->Particles().size() + effects[i + 1]->Particles().size());
        return bursts;
    }

    GoalController* goal;
    std::vector<engine::ParticleEffect*> effects;
    engine::SceneObject* player;
    engine::SceneObject* human;
};

TEST_F(GoalConfettiTest, PairsFireOneAfterAnotherEveryFourTenths) {
    TriggerBegin(*goal, ColliderOf(*player));
    EXPECT_EQ(PairBursts(), (std::vector<std::size_t>{10, 0, 0, 0}));
    // 25 frames are 0.417 s. The later checks fall at 49 frames, 0.817 s, and 73 frames, 1.217 s,
    // each just after a pair is due.
    Frames(25);  // just past 0.4 s
    EXPECT_EQ(PairBursts(), (std::vector<std::size_t>{10, 10, 0, 0}));
    Frames(24);  // just past 0.8 s
    EXPECT_EQ(PairBursts(), (std::vector<std::size_t>{10, 10, 10, 0}));
    Frames(24);  // just past 1.2 s
    EXPECT_EQ(PairBursts(), (std::vector<std::size_t>{10, 10, 10, 10}));
}

TEST_F(GoalConfettiTest, OnlyThePlayerSetsItOffAndASecondContactRunsASecondChain) {
    TriggerBegin(*goal, ColliderOf(*human));
    EXPECT_EQ(PairBursts(), (std::vector<std::size_t>{0, 0, 0, 0}));
    // The confetti must go off even when the run is already over.
    AppUtil::IS_GAMEOVER = true;
    TriggerBegin(*goal, ColliderOf(*player));
    Frames(12);  // 0.2 s: the second chain starts half a step behind the first
    TriggerBegin(*goal, ColliderOf(*player));
    EXPECT_EQ(PairBursts(), (std::vector<std::size_t>{20, 0, 0, 0}));
    // Now 26 frames, 0.433 s: the first chain has fired its second pair. The second chain, 0.2 s
    // behind, does so at 0.6 s, before the check at 38 frames. At 50 frames, 0.833 s, the first
    // chain alone has reached the third pair.
    Frames(14);
    EXPECT_EQ(PairBursts(), (std::vector<std::size_t>{20, 10, 0, 0}));
    Frames(12);
    EXPECT_EQ(PairBursts(), (std::vector<std::size_t>{20, 20, 0, 0}));
    Frames(12);
    EXPECT_EQ(PairBursts(), (std::vector<std::size_t>{20, 20, 10, 0}));
}
