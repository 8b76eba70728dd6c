/*
 * Drives a countdown and a block frame by frame and checks the numbers on screen, the block's glow
 * and its burst at zero. A CountdownClock runs the TimeManager through a period and a rest, and
 * BlockHeat colours the block's faces by the time left, going back to their own materials when a
 * new period begins. Waiting is done in frames of 1/60 s or with RunUntil. The last fixture has no
 * countdown, so heat there can only come from what the object itself carries.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/ParticleEffect.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Material.h"
#include "engine/scene/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextGraphic.h"
#include "game/GameComponents.h"
#include "game/controller/BlockHeat.h"
#include "game/manager/CountdownClock.h"
#include "game/manager/TimeManager.h"
#include "tests/game/GameFixture.h"

using Vantrel::Controller::BlockHeat;
using Vantrel::Manager::CountdownClock;
using Vantrel::Manager::TimeManager;

// A countdown on screen run by its clock (a period of 12 s, 2 s of rest at zero), and a block
// of two faces that heats by it.
class FireCountdownTest : public GameFixture {
protected:
    static constexpr float kPeriod = 12.0f;

    FireCountdownTest() {
        engine::SceneObject& canvas = world->CreateObject("Canvas");
        canvas.AddComponent<engine::Canvas>();
        engine::SceneObject& host = world->CreateObject("Time", &canvas.GetTransform(), true);
        label = &host.AddComponent<engine::Text>();
        countdown = &host.AddComponent<TimeManager>();
        countdown->timerCircle =
            &world->CreateObject("TimerCircle", &host.GetTransform()).AddComponent<engine::Image>();
        engine::SceneObject& background = world->CreateObject("BackgroundCountdown", &canvas.GetTransform());
        countdown->backgroundCountdown = &background.AddComponent<engine::Image>();
        countdown->textCountdown =
            &world->CreateObject("TextCountdown", &background.GetTransform()).AddComponent<engine::Text>();
        background.SetActive(false);
        auto& clock = host.AddComponent<CountdownClock>();
        clock.period = kPeriod;
        clock.restDelay = 2.0f;
        // The clock and the countdown wake only now, when their image, text and period fields are
        // filled in.
        world->Awaken(host);

        engine::SceneObject& block = world->CreateObject("block_1");
        body = &block.AddComponent<engine::MeshRenderer>();
        // Both faces start with the same material, so a test can tell by comparing references
        // whether a face is back to its own look.
        body->SetMaterial(cold);
        top = &world->CreateObject("Stack_1", &block.GetTransform()).AddComponent<engine::MeshRenderer>();
        top->SetMaterial(cold);
        sparks = &block.AddComponent<engine::ParticleEffect>();
        heat = &block.AddComponent<BlockHeat>();
    }

    // Runs the game until the countdown shows `timeLeft`.
    void RunUntil(float timeLeft) {
        // Runs at least one frame, even if the time is already reached. The target must not be
        // below zero, because the count rests at zero and does not pass it.
        do Frames(1);
        while (countdown->timeCount > timeLeft);
    }

    engine::Text* label = nullptr;
    TimeManager* countdown = nullptr;
    engine::MeshRenderer* body = nullptr;
    engine::MeshRenderer* top = nullptr;
    engine::ParticleEffect* sparks = nullptr;
    BlockHeat* heat = nullptr;
    const engine::MaterialRef cold = engine::Material::Load("Material/Block");
};

TEST_F(FireCountdownTest, TheClockCountsThePeriodDownAndBeginsAgainAfterItsRest) {
    Frames(30);  // 11.5 s left
    EXPECT_EQ(label->text, "11");
    // The circle empties over the period less one second: after 0.5 s it shows 1 - 0.5 / 11, about
    // 0.95.
    EXPECT_NEAR(countdown->timerCircle->FillAmount(), 1.0f - 0.5f / (kPeriod - 1.0f), 1e-3f);
    EXPECT_FALSE(countdown->backgroundCountdown->GetSceneObject().IsActiveSelf()) << "the large countdown waits";
    Frames(120);  // 9.5 s left
    EXPECT_TRUE(countdown->backgroundCountdown->GetSceneObject().IsActiveSelf());
    EXPECT_EQ(countdown->textCountdown->text, "9");
    RunUntil(0.0f);
    EXPECT_EQ(label->text, "0");
    EXPECT_NEAR(countdown->timerCircle->FillAmount(), 0.0f, 1e-3f);
    // 110 frames are about 1.83 s, still inside the 2 s rest; the 12 that follow bring it to 2.03
    // s, just into the new period.
    Frames(110);  // resting at zero
    EXPECT_EQ(countdown->timeCount, 0.0f);
    Frames(12);
    EXPECT_GT(countdown->timeCount, kPeriod - 0.2f) << "a new period has begun";
    EXPECT_FALSE(countdown->backgroundCountdown->GetSceneObject().IsActiveSelf());
    EXPECT_GT(countdown->timerCircle->FillAmount(), 0.98f);
}

TEST(BlockHeatRampTest, HeatBeginsWithTheLargeCountdownAndRisesEverFasterToTheEnd) {
    const struct {
        float timeLeft;
        float countdownTime;
        // The values fit (1 - timeLeft / (countdownTime + 1)) squared, held between 0 and 1: 8.25
        // of 11 s left gives 0.25 squared, 0.0625. With countdownTime -1 the ramp has no length,
        // so heat is 1 at zero and 0 before it.
        float heat;
    } cases[] = {{30.0f, 10.0f, 0.0f}, {11.0f, 10.0f, 0.0f}, {8.25f, 10.0f, 0.0625f},
                 {5.5f, 10.0f, 0.25f}, {0.0f, 10.0f, 1.0f},  {-2.0f, 10.0f, 1.0f},
                 {0.5f, 0.0f, 0.25f},  {0.0f, -1.0f, 1.0f},  {3.0f, -1.0f, 0.0f}};
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(BlockHeat::HeatAt(c.timeLeft, c.countdownTime), c.heat) << c.timeLeft << " " << c.countdownTime;
}

TEST_F(FireCountdownTest, ABlockTurnsRedHotNearTheEndBurstsAtZeroAndCoolsForTheNextPeriod) {
    Frames(30);
    EXPECT_EQ(body->material, cold) << "cold while the large countdown waits";
    EXPECT_EQ(top->material, cold);
    RunUntil(4.0f);
    for (const engine::MeshRenderer* face : {body, top}) {
        const engine::Material& warm = face->GetMaterial();
        EXPECT_GT(warm.color.r - warm.color.b, 0.3f) << face->GetSceneObject().GetName() << " glows red";
        EXPECT_GT(warm.emission, 0.05f);
    }
    // Copied as a number, because the face's look goes on changing as the block heats up.
    const float warmGlow = body->GetMaterial().emission;
    EXPECT_FALSE(sparks->IsPlaying());
    RunUntil(0.0f);
    // One more frame lets the block respond to the zero that RunUntil stopped at.
    Frames(1);
    const engine::Material& hot = body->GetMaterial();
    EXPECT_GT(hot.color.g, 0.3f) << "orange to white at the end";
    EXPECT_GT(hot.emission, warmGlow);
    EXPECT_TRUE(sparks->IsPlaying()) << "the block bursts as the time runs out";
    // 2.5 s: the 2 s rest and half a second of the new period, when the large countdown is not yet
    // up and the block is cold.
    Frames(150);
    EXPECT_EQ(body->material, cold) << "a new period starts cold";
    EXPECT_EQ(top->material, cold);
    EXPECT_FLOAT_EQ(heat->Heat(), 0.0f);
}

TEST_F(FireCountdownTest, AMaterialGivenWhileHotIsTheBlocksLookOnceItCools) {
    RunUntil(2.0f);
    const engine::MaterialRef given = engine::Material::Load("Material/Goal");
    // The heat has its own material on the face at this moment. It must take the one given here as
    // the face's new look, cover it again while hot and bring it back after cooling.
    body->SetMaterial(given);
    Frames(1);
    EXPECT_NE(body->material, given) << "still hot";
    EXPECT_GT(body->GetMaterial().color.r, given->color.r);
    RunUntil(0.0f);
    Frames(150);
    EXPECT_EQ(body->material, given);
    // Each face remembers its own material, so the one given to the body does not reach the top.
    EXPECT_EQ(top->material, cold);
}

// On the course there is no countdown: an end wall glows at its steady heat, a block without
// one stays as it is.
class SteadyHeatTest : public GameFixture {
protected:
    SteadyHeatTest() { Vantrel::RegisterGameComponents(); }
};

TEST_F(SteadyHeatTest, TheCoursesEndWallGlowsWithoutACountdown) {
    engine::SceneObject* wall = engine::Instantiate("Prefabs/Course/EndWall");
    ASSERT_NE(wall, nullptr);
    engine::SceneObject& block = world->CreateObject("block_1");
    auto& plain = block.AddComponent<engine::MeshRenderer>();
    const engine::MaterialRef cold = engine::Material::Load("Material/Block");
    plain.SetMaterial(cold);
    block.AddComponent<BlockHeat>();
    const engine::MaterialRef own = engine::Material::Load("Material/EndWall");
    const auto* face = wall->GetComponent<engine::MeshRenderer>();
    for (int frame = 0; frame < 90; ++frame) {
        Frames(1);
        // Compared with the loaded material, so the glow must be on the face alone: if heat were
        // written into the shared material, both values would be equal and this would fail.
        EXPECT_GT(face->GetMaterial().emission, own->emission) << frame;
        EXPECT_EQ(plain.material, cold) << frame;
    }
}
