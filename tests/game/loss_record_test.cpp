/*
 * Checks the texts that tell the player why a run was lost and how far it got. Begin opens a
 * record, LandedOnFloor and HumansTakenBy report what happens during the run, and Lost closes it
 * with the share of the course; the texts are read after that. The last test reaches the same
 * record through a played scene.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "engine/services/RecordingSystemInfo.h"
#include "game/controller/LossRecord.h"
#include "tests/game/GameFixture.h"
#include "tests/game/run_fixture.h"

using Vantrel::Controller::LossRecord;
using Cause = LossRecord::Cause;

class LossRecordTest : public GameFixture {
protected:
    void SetLanguage(const std::string& name) {
        auto info = std::make_unique<engine::RecordingSystemInfo>();
        info->languageName = name;
        engine::Services::InstallSystemInfo(std::move(info));
        // Comes after the install, so the next lookup chooses its language from the new device
        // info.
        Localize::Reset();
    }
};

TEST_F(LossRecordTest, TheLostResultSaysWhatEndedTheRunAndHowFarItGot) {
    SetLanguage("English");
    struct Case {
        const char* name;
        std::function<void()> run;
        // Part of the course covered, where 1 is the whole of it.
        float share;
        bool humansLeft;
        const char* reason;
        const char* reached;
    };
    // The percentage is cut down and held between 0 and 100: 0.999 gives 99, 1.7 gives 100 and NAN
    // gives 0. Humans left outrank the recorded cause, so a Hazard with humansLeft true reads as
    // the end wall.
    const Case cases[] = {
        {"a floor too strong for the crowd",
         [] {
             LossRecord::LandedOnFloor(20, 13);
             LossRecord::HumansTakenBy(Cause::Floor);
         },
         0.42f, false, "The floor needed 20,\nyour crowd was 13", "You reached 42% of the course"},
        {"a floor the crowd could have broken",
         [] {
             // Nine humans were enough for a floor of 5, so the text leaves the numbers out.
             LossRecord::LandedOnFloor(5, 9);
             LossRecord::HumansTakenBy(Cause::Floor);
         },
         0.3f, false, "A floor held your crowd", "You reached 30% of the course"},
        {"a floor met before the ball landed", [] { LossRecord::HumansTakenBy(Cause::Floor); }, 0.1f, false,
         "A floor held your crowd", "You reached 10% of the course"},
        {"the last humans to a saw after a floor",
         [] {
             // The later cause decides: once a hazard takes the last humans, the floor's 20 and 13
             // no longer appear.
             LossRecord::LandedOnFloor(20, 13);
             LossRecord::HumansTakenBy(Cause::Hazard);
         },
         0.5f, false, "A hazard cut down your crowd", "You reached 50% of the course"},
        {"a subtraction gate", [] { LossRecord::HumansTakenBy(Cause::Gate); }, 0.999f, false,
         "A gate took your last humans", "You reached 99% of the course"},
        {"the end wall with humans left", [] { LossRecord::HumansTakenBy(Cause::Hazard); }, 1.7f, true,
         "You hit the end wall", "You reached 100% of the course"},
        {"a course of no length", [] {}, NAN, false, "Your crowd is gone", "You reached 0% of the course"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the case before; the last case reports no cause and relies on this to get the
        // general text.
        LossRecord::Begin();
        c.run();
        LossRecord::Lost(c.share, c.humansLeft);
        EXPECT_EQ(LossRecord::ReasonText(), c.reason);
        EXPECT_EQ(LossRecord::ReachedText(), c.reached);
    }
}

TEST_F(LossRecordTest, EveryLanguageFillsInTheNumbers) {
    // English is absent because the test above compares its full wording.
    for (const char* language :
         {"Japanese", "Korean", "ChineseSimplified", "ChineseTraditional", "Spanish", "Portuguese"}) {
        SCOPED_TRACE(language);
        SetLanguage(language);
        LossRecord::Begin();
        LossRecord::LandedOnFloor(20, 13);
        LossRecord::HumansTakenBy(Cause::Floor);
        LossRecord::Lost(0.42f, false);
        const std::string reason = LossRecord::ReasonText();
        EXPECT_NE(reason.find("20"), std::string::npos) << reason;
        EXPECT_NE(reason.find("13"), std::string::npos) << reason;
        // A placeholder left unfilled would still show its opening brace.
        EXPECT_EQ(reason.find('{'), std::string::npos) << reason;
        EXPECT_NE(LossRecord::ReachedText().find("42%"), std::string::npos) << LossRecord::ReachedText();
    }
}

class LossRecordRunTest : public RunFixture {};

TEST_F(LossRecordRunTest, ACrowdTooSmallForTheFirstFloorLosesToThatFloorNearTheTop) {
    StartScene(GATE_FLOOR_STAGE, 2);
    StartRun();
    ASSERT_TRUE(RunUntil([] { return AppUtil::IS_GAMEOVER; }, 600));
    EXPECT_FALSE(AppUtil::IS_PLAYER_WON);
    EXPECT_EQ(LossRecord::Reason(), Cause::Floor);
    EXPECT_GE(LossRecord::ReachedPercent(), 0);
    // Near the top is taken as the first half of the course, 0 to 49 percent.
    EXPECT_LT(LossRecord::ReachedPercent(), 50);
}
