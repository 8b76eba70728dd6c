/*
 * Passes gates over crowds of known size and checks that the count, the humans in the scene and
 * the gain label agree. The count lives in the profile while the humans are tagged scene objects,
 * so a gate has two records to change and many tests compare both. Tests load the empty stage,
 * build gates in code and hand the contact straight to the player or to the gate, so no one has to
 * fall onto anything. Count and deaths can be read at once; frames are run where something needs
 * time, such as the start of added humans, their rise, the label's fade or the removal of the
 * dead.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/MeshRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RichText.h"
#include "game/controller/CalculateGateController.h"
#include "tests/game/run_fixture.h"

using Vantrel::Controller::CalculateGateController;
using Vantrel::Controller::Crowd;
using Vantrel::Controller::FallHumanController;
using Vantrel::Controller::PlayerController;

class GateArithmeticTest : public RunFixture {
protected:
    // The order matters to the brace lists below: {0, 3, 0} is x3, {0, 0, 2} is a division by 2
    // and {-3, 0, 0} takes three away.
    struct Numbers {
        int A = 0, M = 0, D = 0;
    };

    // The game scene with `count` starting humans, the run under way, no frame run yet.
    void StartWithCrowd(int count) {
        StartSceneWithCrowd(count);
        // Set directly instead of through StartRun, whose tap runs two frames; the crowd is still
        // as the scene start left it when the first gate is passed.
        AppUtil::IS_PLAYING = true;
    }

    // The numbers are in place before the gate's first frame, so whatever it works out then, such
    // as its label, is based on them.
    CalculateGateController& MakeGate(Numbers n) {
        engine::SceneObject& gate = MakeTrigger("CalculateGate");
        auto& controller = gate.AddComponent<CalculateGateController>();
        controller.AdditionGateNumber = n.A;
        controller.MultiplicationGateNumber = n.M;
        controller.DivisionGateNumber = n.D;
        return controller;
    }

    // Calls the player's handler and not the gate's own. The gate need not have had a frame yet:
    // most tests pass it right after building it.
    void PassGate(CalculateGateController& gate) { TriggerBegin(Player(), ColliderOf(gate.GetSceneObject())); }

    std::string GainLabel() { return Player().plusOneCount->GetComponent<engine::RichText>()->text; }
    float GainLabelAlpha() { return Player().plusOneCount->GetComponent<engine::CanvasGroup>()->alpha; }
};

TEST_F(GateArithmeticTest, CountCrowdAndGainLabelFollowTheGate) {
    struct Case {
        const char* name;
        Numbers gate;
        int before;
        int after;
        const char* label;  // null: no gain label is shown
    };
    // The label shows the gain, not the factor: x3 from 3 gives 9, so "+6". Division rounds down
    // (7 / 2 is 3), a loss stops at 0, and multiplication wins over addition, so {5, 2, 0} turns 3
    // into 6 and not into 8 or 11.
    const Case cases[] = {
        {"x3 from 3", {0, 3, 0}, 3, 9, "+6"},
        {"x3 from 0", {0, 3, 0}, 0, 0, "+0"},
        {"/2 from 7", {0, 0, 2}, 7, 3, nullptr},
        {"-3 from 5", {-3, 0, 0}, 5, 2, nullptr},
        {"-8 from 5", {-8, 0, 0}, 5, 0, nullptr},
        {"+10 from 4", {10, 0, 0}, 4, 14, "+10"},
        {"x2 and +5 multiplies", {5, 2, 0}, 3, 6, "+3"},
        {"all zero changes nothing", {0, 0, 0}, 4, 4, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Humans, count or a gain label left from the case before would spoil the figures.
        FreshWorld();
        StartWithCrowd(c.before);
        ASSERT_EQ(Count(), c.before);
        PassGate(MakeGate(c.gate));
        EXPECT_EQ(Count(), c.after);
        EXPECT_EQ(Player().CountText->text, std::to_string(c.after));
        // Counts those not yet hit, because humans killed by the gate are still in the scene at
        // this point.
        EXPECT_EQ(LivingHumans(), c.after);
        if (c.label) {
            EXPECT_EQ(GainLabel(), c.label);
            EXPECT_FLOAT_EQ(GainLabelAlpha(), 1.0f);
        } else {
            // Only the alpha tells that no gain is shown; the label's text is not looked at.
            EXPECT_FLOAT_EQ(GainLabelAlpha(), 0.0f);
        }
    }
}

TEST_F(GateArithmeticTest, DivisionKillsTheSurplusSoCountAndCrowdAgree) {
    StartWithCrowd(7);
    PassGate(MakeGate({0, 0, 2}));
    EXPECT_EQ(Count(), 3);
    Frames(40);  // past the half second a dying human stays
    // Four of the seven died. Both the humans and their parent objects must be gone, so that a
    // dead human leaves no empty parent behind.
    EXPECT_EQ(static_cast<int>(world->FindObjectsWithTag("FallHuman").size()), 3);
    EXPECT_EQ(static_cast<int>(world->FindObjectsWithTag("FallHumanParent").size()), 3);
}

TEST_F(GateArithmeticTest, SubtractionKillsTheLastHumansOfTheTaggedList) {
    StartWithCrowd(5);
    // Taken before the gate so that the order is known: 5 - 3 leaves 2, so indexes 0 and 1 live
    // and 2 to 4 are hit. No frame runs before the check, so the pointers still point to existing
    // humans.
    const auto before = Humans();
    PassGate(MakeGate({-3, 0, 0}));
    for (std::size_t i = 0; i < before.size(); ++i) EXPECT_EQ(before[i]->isHit, i >= 2) << "human " << i;
}

TEST_F(GateArithmeticTest, SubtractionPassesOverHumansAlreadyDying) {
    StartWithCrowd(5);
    PassGate(MakeGate({-2, 0, 0}));  // the last two are dying and keep their tag for a while
    // Proves that the dying are still found by tag. If the second gate picked them again, three
    // humans would live on while the count says 5 - 2 - 2 = 1.
    ASSERT_EQ(Humans().size(), 5u);
    PassGate(MakeGate({-2, 0, 0}));
    EXPECT_EQ(Count(), 1);
    EXPECT_EQ(LivingHumans(), 1);
}

TEST_F(GateArithmeticTest, TooFewLivingHumansAllDieAndTheCountEndsAtTheResult) {
    StartWithCrowd(5);
    Profile().SetCurrentOwnDiskCount(8);  // the count says more than the crowd holds
    // Seven must go but only five live. The count still ends at 8 - 7 = 1, not at the 3 that one
    // step per death would give.
    PassGate(MakeGate({-7, 0, 0}));
    EXPECT_EQ(LivingHumans(), 0);
    EXPECT_EQ(Count(), 1);
}

TEST_F(GateArithmeticTest, EmptiedCrowdEndsTheRunInTheNextFrame) {
    StartWithCrowd(5);
    PassGate(MakeGate({-8, 0, 0}));
    // The contact only empties the crowd; the end of the run is noticed in the next frame, so the
    // flag still holds here.
    EXPECT_TRUE(AppUtil::IS_PLAYING);
    Frames(1);
    EXPECT_FALSE(AppUtil::IS_PLAYING);
    EXPECT_TRUE(AppUtil::IS_GAMEOVER);
    EXPECT_FALSE(AppUtil::IS_PLAYER_WON);
}

TEST_F(GateArithmeticTest, AddedHumansRiseIntoAColumnAboveTheBall) {
    StartWithCrowd(1);
    PassGate(MakeGate({5, 0, 0}));
    std::vector<engine::SceneObject*> added;
    for (engine::Transform* child : Player().DiskContainer->GetTransform().GetChildren())
        added.push_back(&child->GetSceneObject());
    // The container holds the five added humans and not the starting one, which is why child k was
    // added when 1 + k were already counted.
    ASSERT_EQ(added.size(), 5u);
    const float ballY = Player().ball->GetTransform().GetPosition().y;
    std::vector<float> spawnY;
    for (engine::SceneObject* human : added) {
        EXPECT_FLOAT_EQ(human->GetTransform().GetPosition().y, ballY);
        spawnY.push_back(human->GetTransform().GetPosition().y);
    }
    Frames(100);  // past the 1.6 s rise
    // Below the cap every human rises 0.85 per human counted before it: 0.85 up to 4.25.
    for (std::size_t k = 0; k < added.size(); ++k)
        EXPECT_NEAR(added[k]->GetTransform().GetPosition().y - spawnY[k], (1 + k) * 0.85f, 1e-4f) << "human " << k;
}

TEST_F(GateArithmeticTest, ABigCrowdPilesUpInsideTheBandAboveTheBall) {
    StartWithCrowd(10);
    PassGate(MakeGate({0, 9, 0}));
    const float ballY = Player().ball->GetTransform().GetPosition().y;
    std::vector<float> spawnY;
    const auto& children = Player().DiskContainer->GetTransform().GetChildren();
    // 10 x 9 is 90, of which 80 are new.
    ASSERT_EQ(children.size(), 80u);
    for (const engine::Transform* child : children) spawnY.push_back(child->GetPosition().y);
    Frames(100);
    // Each starts at the opposite end of the range, so the first measured rise replaces them.
    float lowest = Crowd::ADDED_HUMAN_RISE_CAP, highest = 0.0f;
    for (std::size_t k = 0; k < children.size(); ++k) {
        const float rise = children[k]->GetPosition().y - spawnY[k];
        lowest = std::min(lowest, rise);
        highest = std::max(highest, rise);
    }
    EXPECT_FLOAT_EQ(spawnY.front(), ballY);
    EXPECT_LE(highest, Crowd::ADDED_HUMAN_RISE_CAP + 1e-4f);
    EXPECT_GE(lowest, Crowd::ADDED_HUMAN_RISE_CAP * 0.5f - 1e-4f);
    EXPECT_GT(highest - lowest, 2.0f) << "the humans above the cap spread into a mass, not a line";
}

// Needs no scene, since the rise is computed from the count alone.
TEST(AddedHumanRiseTest, FollowsTheCountUpToTheCapAndStaysInsideTheBand) {
    struct Case {
        std::int32_t countBefore;
        float rise;
    };
    // The folded figures follow from a cap of 5: 5.1 is 0.1 past it, so 0.1 comes off the cap.
    // 7.65 is 2.65 past it; half the cap, 2.5, is dropped first and the remaining 0.15 comes off,
    // giving 4.85.
    const float cap = Crowd::ADDED_HUMAN_RISE_CAP;
    // Past the cap the rise folds back into the band's upper half: 5.1 is 4.9, 7.65 is 4.85.
    for (const Case& c : {Case{0, 0.0f}, Case{4, 3.4f}, Case{5, 4.25f}, Case{6, cap - (5.1f - cap)},
                          Case{9, cap - (7.65f - cap - cap * 0.5f)}})
        EXPECT_NEAR(Crowd::AddedHumanRise(c.countBefore), c.rise, 1e-4f) << "count " << c.countBefore;
    // Unfolded, a count of 100000 would mean a rise of 85000. The lower edge of the band is
    // exclusive, the cap itself is allowed.
    for (std::int32_t count : {9, 50, 831, 100000}) {
        const float rise = Crowd::AddedHumanRise(count);
        EXPECT_LE(rise, cap) << count;
        EXPECT_GT(rise, cap * 0.5f) << count;
    }
}

TEST_F(GateArithmeticTest, GainLabelRisesAndFades) {
    StartWithCrowd(2);
    PassGate(MakeGate({3, 0, 0}));
    engine::Transform& label = Player().plusOneCount->GetTransform();
    // Read before any frame, so this is where the label starts; it then climbs 40 units in its
    // parent's space.
    EXPECT_FLOAT_EQ(label.GetLocalPosition().y, -88.0f);
    Frames(60);
    EXPECT_FLOAT_EQ(label.GetLocalPosition().y, -48.0f);
    EXPECT_FLOAT_EQ(GainLabelAlpha(), 0.0f);
}

TEST_F(GateArithmeticTest, GateShowsItsKindAndShrinksOncePassed) {
    struct Case {
        Numbers gate;
        const char* label;
        const char* material;
    };
    // Gains use the positive material, losses the negative one. With several numbers set
    // multiplication comes first, so {4, 2, 3} shows "x2".
    const Case cases[] = {
        {{0, 3, 0}, "x3", "Material/Gate_Positive"}, {{0, 0, 2}, "÷2", "Material/Gate_Negative"},
        {{5, 0, 0}, "+5", "Material/Gate_Positive"}, {{-5, 0, 0}, "-5", "Material/Gate_Negative"},
        {{0, 0, 0}, "-1", "Material/Gate_Negative"}, {{4, 2, 3}, "x2", "Material/Gate_Positive"},
    };
    StartWithCrowd(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        CalculateGateController& gate = MakeGate(c.gate);
        engine::SceneObject& model = world->CreateObject("Model", &gate.GetTransform());
        auto& renderer = model.AddComponent<engine::MeshRenderer>();
        engine::SceneObject& text = world->CreateObject("Label", &gate.GetTransform());
        // The parts must be assigned before the first frame, after which label and material are
        // expected to be set.
        gate.gateGameObject = &model;
        gate.GateGameObject = &model;
        gate.HpTextTop = &text.AddComponent<engine::RichText>();
        Frames(1);
        EXPECT_EQ(gate.HpTextTop->text, c.label);
        EXPECT_EQ(renderer.GetMaterial().path, c.material);

        // This time the gate receives the contact, with the player as the other side; PassGate
        // would not call this handler.
        TriggerBegin(gate, PlayerCollider());
        EXPECT_TRUE(gate.isPassed);
        Frames(7);
        EXPECT_EQ(model.GetTransform().GetLocalScale(), glm::vec3(0.0f));
    }
}

TEST_F(GateArithmeticTest, GateIgnoresThePlayerBeforeTheRun) {
    // No tap follows, so the run has not begun. Both sides of the contact are delivered, and
    // neither may react: the count stays 3 instead of becoming 9.
    StartScene(EMPTY_STAGE, 3);
    CalculateGateController& gate = MakeGate({0, 3, 0});
    Frames(1);
    TriggerBegin(gate, PlayerCollider());
    TriggerBegin(Player(), ColliderOf(gate.GetSceneObject()));
    EXPECT_FALSE(gate.isPassed);
    EXPECT_EQ(Count(), 3);
}

// Humans one gate adds have not started when another gate of the same step kills some of
// them; their start must not bring them back, or later gates kill the dead again.
TEST_F(GateArithmeticTest, HumansKilledBeforeTheyStartStayDead) {
    struct Case {
        const char* name;
        Numbers adds, removes;
        int before, after;
    };
    // The first case goes 2, 4, 3 and the second 3, 6, 3; the last gate then takes one more,
    // leaving 2 in both.
    const Case cases[] = {
        {"x2 then -1", {0, 2, 0}, {-1, 0, 0}, 2, 3},
        {"+3 then /2", {3, 0, 0}, {0, 0, 2}, 3, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FreshWorld();
        StartWithCrowd(c.before);
        PassGate(MakeGate(c.adds));
        // No frame may run between the two gates, or the added humans would have started before
        // some are killed.
        PassGate(MakeGate(c.removes));
        Frames(1);  // the added humans start
        EXPECT_EQ(LivingHumans(), c.after);
        PassGate(MakeGate({-1, 0, 0}));
        Frames(40);  // past the half second a dying human stays
        EXPECT_EQ(Count(), c.after - 1);
        EXPECT_EQ(LivingHumans(), c.after - 1);
    }
}

// A gate may ask for more humans than can fall at once: the count takes them all, at most
// MAX_LIVING_HUMANS added ones fall, and the rest wait in reserve to replace the dying.
TEST_F(GateArithmeticTest, HumansBeyondTheLivingLimitWaitInReserve) {
    StartWithCrowd(15);
    PassGate(MakeGate({0, 1000, 0}));
    EXPECT_EQ(Count(), 15000);
    // 15 x 1000 - 15. The label reports the whole gain, including the humans held in reserve.
    EXPECT_EQ(GainLabel(), "+14985");
    EXPECT_EQ(LivingHumans(), 15 + Crowd::MAX_LIVING_HUMANS);

    Frames(1);  // the added humans start, and so know the run
    for (FallHumanController* human : Humans())
        if (!human->isFirstHuman && !human->isHit) {
            human->hitFloor();
            break;
        }
    EXPECT_EQ(Count(), 14999);
    EXPECT_EQ(LivingHumans(), 15 + Crowd::MAX_LIVING_HUMANS) << "one from the reserve fell in";

    // A subtraction takes from the reserve first, unseen.
    PassGate(MakeGate({-4000, 0, 0}));
    // 14999 - 4000. The reserve covers all of it, so the number of living humans does not move.
    EXPECT_EQ(Count(), 10999);
    EXPECT_EQ(LivingHumans(), 15 + Crowd::MAX_LIVING_HUMANS);
}

TEST_F(GateArithmeticTest, GateNumbersAtTheEndsOf32BitsNeitherWrapNorHang) {
    StartWithCrowd(3);
    PassGate(MakeGate({0, 2147483647, 0}));
    // 3 x 2147483647 does not fit in 32 bits, so the count stops at the largest value instead of
    // wrapping.
    EXPECT_EQ(Count(), 2147483647);
    PassGate(MakeGate({2147483647, 0, 0}));
    EXPECT_EQ(Count(), 2147483647);
    // Written as a subtraction because the literal 2147483648 does not fit a 32-bit int.
    CalculateGateController& lowest = MakeGate({-2147483647 - 1, 0, 0});
    Frames(1);
    // The size of the lowest number, 2147483648, is one more than an int can hold, so it is
    // capped. Set by the frame just run.
    EXPECT_EQ(lowest.gateHP, 2147483647);
    PassGate(lowest);
    EXPECT_EQ(Count(), 0);
}
