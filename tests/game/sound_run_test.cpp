/*
 * Plays gates, whole runs and single sound events against an audio backend that only records, then
 * checks which effects were asked for, in what order, how loud and at what pitch. Requests go from
 * the game code through GameSound to the installed audio service, and the tests read them back
 * from its list. Some sounds are played with the frame and not at the call, so a test must run a
 * frame before it looks. The list keeps growing, so a test that needs an empty one clears it or
 * installs new backends.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/scene/SceneLoading.h"
#include "engine/services/RecordingAudio.h"
#include "engine/services/RecordingRewardedOffers.h"
#include "game/controller/CalculateGateController.h"
#include "game/manager/SoundManager.h"
#include "game/services/GameSound.h"
#include "game/ui/RewardedOffer.h"
#include "tests/game/run_fixture.h"

using engine::PlayedEffect;
using Vantrel::Controller::CalculateGateController;
using Vantrel::Manager::DialogId;
using Vantrel::Manager::SoundManager;
using Vantrel::Sound::GameSound;

class SoundRunTest : public RunFixture {
protected:
    static constexpr int COURSE = 1;  // gates x2 | +10 | -5, a gate floor of 4, a coin, the goal, bonus gates

    // The cast to a reference throws if another backend is installed, so a wrong setup ends the
    // test at once.
    static engine::RecordingAudio& Audio() { return dynamic_cast<engine::RecordingAudio&>(engine::Services::Audio()); }

    std::vector<std::string> Played() {
        std::vector<std::string> names;
        for (const PlayedEffect& effect : Audio().played) names.push_back(effect.name);
        return names;
    }
    int TimesPlayed(const std::string& name) {
        const auto names = Played();
        return static_cast<int>(std::count(names.begin(), names.end(), name));
    }
    // True when each of `names` was first heard after the one before it.
    ::testing::AssertionResult HeardInOrder(const std::vector<std::string>& names) {
        const auto played = Played();
        // The search goes on from the last match and never back, so other sounds may lie between
        // the names.
        auto from = played.begin();
        for (const std::string& name : names) {
            from = std::find(from, played.end(), name);
            if (from == played.end()) return ::testing::AssertionFailure() << name << " not heard in order";
        }
        return ::testing::AssertionSuccess();
    }

    // A zero leaves that kind of change out, so a gate normally gets one number that is not zero.
    // A negative add makes a losing gate.
    CalculateGateController& MakeGate(int add, int multiply, int divide) {
        auto& gate = MakeTrigger("CalculateGate").AddComponent<CalculateGateController>();
        gate.AdditionGateNumber = add;
        gate.MultiplicationGateNumber = multiply;
        gate.DivisionGateNumber = divide;
        return gate;
    }

    void PlayCourse(int power) {
        EncryptedPlayerPrefs::SaveString("PLAY_COUNT", "1");
        StartScene(COURSE, power);
        StartRun();
    }
    // Returns whether the result dialog opened within the limit, so a test asserts it before it
    // reads how the run ended.
    bool RunToTheResult() {
        return RunUntil([&] { return Dialogs().isCurrentDialogId(DialogId::ResultDialog); }, 3000);
    }
};

TEST_F(SoundRunTest, GameSceneLoadsEveryEffectAndLoopsTheMusicOnceAcrossRuns) {
    StartScene();
    const auto effects = GameSound::Effects();
    // With both ends given, std::equal also compares the lengths, so a missing or an extra effect
    // fails as well as a wrong order.
    EXPECT_TRUE(std::equal(Audio().loaded.begin(), Audio().loaded.end(), effects.begin(), effects.end()));
    EXPECT_EQ(Audio().music, GameSound::MUSIC);
    EXPECT_FALSE(Audio().muted);

    // Loads the scene a second time, as for another run. One music start and one SoundManager show
    // that the second load neither restarts the loop nor leaves a second manager.
    engine::LoadScene(*world, "MainScene");
    Frames(2);
    EXPECT_EQ(Audio().musicStarts, 1);
    EXPECT_EQ(world->FindObjectsOfType<SoundManager>().size(), 1u);
}

TEST_F(SoundRunTest, GateGainsChimeHigherTheMoreTheyGiveAndLossesSoundLow) {
    struct Case {
        const char* name;
        int add, multiply, divide;
        int crowd;
        std::vector<PlayedEffect> heard;
    };
    // A gain sounds by the humans it adds, not by the number on the gate: x3 from 3 makes 9, a
    // gain of 6, and is quieter and lower than +10. Both losses sound alike, though /2 from 7 and
    // -3 from 5 differ in kind. A gate that changes nothing must stay silent.
    const Case cases[] = {
        {"+1 from 3", 1, 0, 0, 3, {{"gate_gain", 0.55f, 0}}},
        {"x3 from 3 gains 6", 0, 3, 0, 3, {{"gate_gain", 0.67f, 4}}},
        {"+10 from 4", 10, 0, 0, 4, {{"gate_gain", 0.73f, 7}}},
        {"x10 from 18 gains 162", 0, 10, 0, 18, {{"gate_gain", 0.85f, 12}}},
        {"/2 from 7", 0, 0, 2, 7, {{"gate_loss", 0.6f, 0}}},
        {"-3 from 5", -3, 0, 0, 5, {{"gate_loss", 0.6f, 0}}},
        {"x3 from 0 gains nothing", 0, 3, 0, 0, {}},
        {"all zero changes nothing", 0, 0, 0, 4, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // World and backends are new for each case, so the first recorded effect is the one from
        // this gate.
        FreshWorld();
        engine::Services::InstallRecordingBackends();
        StartSceneWithCrowd(c.crowd);
        // No tap starts a run here, so the flag is set by hand.
        AppUtil::IS_PLAYING = true;
        // The expected sound depends on the crowd before the gate, so a wrong start is caught
        // first.
        ASSERT_EQ(Count(), c.crowd);
        CalculateGateController& gate = MakeGate(c.add, c.multiply, c.divide);
        TriggerBegin(Player(), ColliderOf(gate.GetSceneObject()));
        // Must hold before the loop, which reads both lists by the same index.
        ASSERT_EQ(Audio().played.size(), c.heard.size());
        for (std::size_t i = 0; i < c.heard.size(); ++i) {
            EXPECT_EQ(Audio().played[i].name, c.heard[i].name);
            EXPECT_NEAR(Audio().played[i].volume, c.heard[i].volume, 1e-4f);
            EXPECT_EQ(Audio().played[i].semitones, c.heard[i].semitones);
        }
    }
}

TEST_F(SoundRunTest, AWinningRunIsHeardEventByEventThenEndsOnTheWonJingleOverDuckedMusic) {
    PlayCourse(18);
    ASSERT_TRUE(RunToTheResult());
    EXPECT_TRUE(AppUtil::IS_PLAYER_WON);
    EXPECT_TRUE(HeardInOrder(
        {"gate_gain", "floor_hit", "human_death", "floor_break", "coin", "confetti", "bonus_break", "won"}));
    EXPECT_EQ(TimesPlayed("coin"), 1);
    EXPECT_EQ(TimesPlayed("confetti"), 4);  // one for each pair of confetti
    EXPECT_EQ(TimesPlayed("bonus_break"), 3);
    EXPECT_EQ(TimesPlayed("won"), 1);
    EXPECT_EQ(TimesPlayed("lost"), 0);
    EXPECT_FALSE(Audio().ducks.empty());
    // The text after a check is built only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(SoundRunTest, ALosingRunSoundsItsLossAndEndsOnTheLostJingle) {
    PlayCourse(1);
    // A frame runs between the two touches so that the finger is seen down before it moves. The
    // drag goes 80 pixels to the right, and with a crowd of one the -5 gate leaves nobody.
    world->GetSystem<engine::InputState>().Script(engine::TouchPhase::Began, {540, 900});
    Frames(1);
    world->GetSystem<engine::InputState>().Script(engine::TouchPhase::Moved, {620, 900});  // onto the -5 gate
    ASSERT_TRUE(RunToTheResult());
    EXPECT_FALSE(AppUtil::IS_PLAYER_WON);
    EXPECT_TRUE(HeardInOrder({"gate_loss", "human_death", "lost"}));
    EXPECT_EQ(TimesPlayed("won"), 0);
    EXPECT_EQ(TimesPlayed("gate_gain"), 0);
}

TEST_F(SoundRunTest, DeathsOfAFrameAreOnePopAndABurstOf500InASecondStaysUnderThirtyPops) {
    StartScene(EMPTY_STAGE, 3);
    StartRun();
    Audio().played.clear();
    Humans().front()->hitFloor();
    EXPECT_TRUE(Audio().played.empty());  // heard with the frame, not inside the contact
    Frames(1);
    ASSERT_EQ(Played(), std::vector<std::string>{"human_death"});
    const float onePop = Audio().played.back().volume;

    Audio().played.clear();
    // Lets the frames of the first death pass before the burst begins.
    Frames(2);
    for (int frame = 0, died = 0; frame < 60; ++frame) {
        // The target is a running total in whole numbers: 8 deaths after the first frame, 16 after
        // the second, 25 after the third and exactly 500 after the sixtieth. Rounding therefore
        // never loses a death.
        for (; died < (frame + 1) * 500 / 60; ++died) GameSound::HumanDied();
        Frames(1);
    }
    const auto& pops = Audio().played;
    // The lower bound matters too: a limit that swallowed most of the pops would leave a big loss
    // almost silent.
    EXPECT_GE(pops.size(), 20u);
    EXPECT_LE(pops.size(), 31u);
    EXPECT_EQ(TimesPlayed("human_death"), static_cast<int>(pops.size()));
    for (const PlayedEffect& pop : pops) {
        EXPECT_GT(pop.volume, onePop);  // many at once are louder than one
        EXPECT_LE(pop.volume, 1.0f);
    }
    // The pitches vary, so the pops do not ring as one tone.
    EXPECT_GT(std::count_if(pops.begin(), pops.end(),
                            [&](const PlayedEffect& p) { return p.semitones != pops[0].semitones; }),
              0);
    Frames(5);
    // The count is static and outlives the test, so a few more frames must bring it down to zero.
    EXPECT_EQ(GameSound::pendingDeaths, 0);
}

TEST_F(SoundRunTest, TheGamesPauseHoldsTheSound) {
    StartScene();
    world->SetPaused(true);
    // The pause reaches the audio with a frame, so one is run after each change.
    Frames(1);
    EXPECT_TRUE(Audio().paused);
    world->SetPaused(false);
    Frames(1);
    EXPECT_FALSE(Audio().paused);
}

TEST_F(SoundRunTest, WithTheSwitchStoredOffAWholeRunPlaysNothing) {
    // Stored before the scene starts, because the mute is expected as soon as the course has
    // begun.
    EncryptedPlayerPrefs::SaveBool(GameSound::KEY_ISSOUND, false);
    PlayCourse(18);
    EXPECT_TRUE(Audio().muted);
    ASSERT_TRUE(RunToTheResult());
    EXPECT_TRUE(Audio().played.empty()) << Played().front();
}

TEST_F(SoundRunTest, AGrantedOfferIsHeardWithItsRewardAndARefusedOneIsNot) {
    auto& offers = dynamic_cast<engine::RecordingRewardedOffers&>(engine::Services::RewardedOffers());
    int rewards = 0;
    offers.grants = false;
    Vantrel::UI::RewardedOffer::Request(Vantrel::UI::RewardedOffer::COLLECT_X5, [&] { ++rewards; });
    EXPECT_TRUE(Audio().played.empty());
    offers.grants = true;
    Vantrel::UI::RewardedOffer::Request(Vantrel::UI::RewardedOffer::COLLECT_X5, [&] { ++rewards; });
    // Both requests count into the same number, so 1 means that the refused one gave nothing. The
    // single duck below says the same for the sound.
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(Played(), std::vector<std::string>{"offer_granted"});
    EXPECT_EQ(Audio().ducks.size(), 1u);
}

TEST_F(SoundRunTest, CoinsPickedInARowClimbTheScaleAndAPauseStartsItAgain) {
    StartScene();
    // Six frames between coins keep the climb going, two semitones a coin: 0, 2, 4. The fourth
    // coin comes 66 frames after the third and starts at 0 again.
    for (int coin = 0; coin < 3; ++coin) {
        GameSound::CoinPicked();
        Frames(6);
    }
    Frames(60);
    GameSound::CoinPicked();
    std::vector<int> pitches;
    for (const PlayedEffect& effect : Audio().played) pitches.push_back(effect.semitones);
    EXPECT_EQ(Played(), std::vector<std::string>(4, "coin"));
    EXPECT_EQ(pitches, (std::vector<int>{0, 2, 4, 0}));
}
