/*
 * Opens the two dialogs that pay the player, one at the end of a run and one for the offline
 * reward, and checks their texts, looks and buttons. The tests put the amount in a static field of
 * MoneyManager, show the dialog, tap a button and then read the player's money, the dialog stack
 * and the stored flags. The amount has to be set before the dialog is shown, because the texts are
 * filled in at that point. A collect sets the field back to 0.
 */
#include <gtest/gtest.h>

#include "engine/anim/ParticleEffect.h"
#include "engine/scene/SceneLoading.h"
#include "game/dialogs/ResultDialog.h"
#include "game/dialogs/ResumeDialog.h"
#include "game/manager/MoneyManager.h"
#include "game/ui/ButtonCollect.h"
#include "game/ui/ButtonResumeCollect.h"
#include "game/ui/ButtonVideResumeCollect.h"
#include "game/ui/ButtonVideoCollect.h"
#include "tests/game/ui_fixture.h"

using Vantrel::Manager::DialogId;
using Vantrel::Manager::MoneyManager;

// The end of a run: a run controller that broke `bonusGates` gates in the goal area, with
// `runMoney` earned, and the shower effect the scene holds.
class ResultDialogTest : public UiFixture {
protected:
    // Sets the whole outcome before Show, since the dialog reads it on opening. The shower has to
    // be in the world by then too, because a won run starts it. `shower` only points at a
    // component that the world's object holds.
    engine::SceneObject* EndRun(std::int64_t runMoney, int bonusGates, bool won) {
        auto& controller = AddRunController();
        shower = &world->CreateObject("particle_shower_best_distance").AddComponent<engine::ParticleEffect>();
        controller.BreakedGoalGateCounteInLevel = bonusGates;
        MoneyManager::blockDestroyMoney = runMoney;
        AppUtil::IS_PLAYER_WON = won;
        return Show(DialogId::ResultDialog);
    }
    static std::string Shown(const Vantrel::UI::CollectButtonBase* button) { return button->gotRewards->text; }

    engine::ParticleEffect* shower = nullptr;
};

TEST_F(ResultDialogTest, BonusGatesMultiplyTheRunsMoney) {
    engine::SceneObject* dialog = EndRun(120, 3, true);
    const auto& result = *dialog->GetComponent<Vantrel::Dialogs::ResultDialog>();
    // 120 * 3 gates = 360. The video button offers five times that, 1800, written with a thousands
    // separator.
    EXPECT_EQ(result.gotRewards->text, "+360");
    EXPECT_EQ(result.result->text, "COMPLETED");
    EXPECT_TRUE(shower->IsPlaying());
    EXPECT_EQ(Shown(Find<Vantrel::UI::ButtonCollect>(dialog)), "360");
    EXPECT_EQ(Shown(Find<Vantrel::UI::ButtonVideoCollect>(dialog)), "1,800");
}

TEST_F(ResultDialogTest, NoBonusGatePaysNothing) {
    engine::SceneObject* dialog = EndRun(120, 0, true);
    EXPECT_EQ(dialog->GetComponent<Vantrel::Dialogs::ResultDialog>()->gotRewards->text, "+0");
    // Showing the dialog writes the multiplied amount back to the field, so 120 * 0 leaves nothing
    // for the buttons to pay.
    EXPECT_EQ(MoneyManager::blockDestroyMoney, 0);
}

TEST_F(ResultDialogTest, LostRunSaysFailedWithoutTheShower) {
    engine::SceneObject* dialog = EndRun(120, 1, false);
    EXPECT_EQ(dialog->GetComponent<Vantrel::Dialogs::ResultDialog>()->result->text, "FAILED");
    EXPECT_FALSE(shower->IsPlaying());
}

// The ribbon behind the title, whether a win's glow shows, the run's amount (nullptr: its panel
// is hidden), and whether the x5 button and the x1 button's amount show (else the x1 button
// reads as a way on).
struct Look {
    const char* ribbon;
    const char* amount;
    bool bothButtons;
};

void ExpectLook(engine::SceneObject* dialog, const Look& look) {
    const auto& result = *dialog->GetComponent<Vantrel::Dialogs::ResultDialog>();
    EXPECT_EQ(result.ribbon->sprite->path, look.ribbon);
    // The glow has to show exactly when the ribbon is the winning one, so it needs no field of its
    // own in Look.
    EXPECT_EQ(result.glow->IsActiveInHierarchy(), result.ribbon->sprite->path == "Images/ribbon");
    EXPECT_EQ(result.gotRewards->IsActiveAndEnabled(), look.amount != nullptr);
    // A null amount stands for a hidden panel. Comparing a string with a null pointer is
    // undefined, so the text is looked at only when an amount is expected.
    if (look.amount) {
        EXPECT_EQ(result.gotRewards->text, look.amount);
    }
    EXPECT_EQ(result.videoCollectButton->IsActiveInHierarchy(), look.bothButtons);
    EXPECT_EQ(result.collectAmount->IsActiveInHierarchy(), look.bothButtons);
    EXPECT_EQ(result.collectContinue->IsActiveInHierarchy(), !look.bothButtons);
    if (!look.bothButtons) {
        EXPECT_EQ(result.collectContinue->GetComponentInChildren<engine::Text>()->text, "CONTINUE");
    }
}

TEST_F(ResultDialogTest, AWonRunWithMoneyOffersBothCollectButtons) {
    ExpectLook(EndRun(50, 2, true), {"Images/ribbon", "+100", true});
}

TEST_F(ResultDialogTest, AWonRunWithNothingToCollectShowsPlusZeroAndAWayOn) {
    // A win keeps the panel even for 50 * 0, so the player sees "+0". The x5 button goes, as five
    // times nothing is still nothing.
    ExpectLook(EndRun(50, 0, true), {"Images/ribbon", "+0", false});
}

TEST_F(ResultDialogTest, ALostRunShowsTheFailedRibbonAndAWayOn) {
    // This run earned no money either, but after a loss the panel is hidden and no "+0" is shown.
    ExpectLook(EndRun(0, 1, false), {"Images/ribbon_failed", nullptr, false});
}

TEST_F(ResultDialogTest, CollectButtonsPayOnceOrFiveTimesAndStartTheNextRun) {
    const struct {
        const char* name;
        bool videoButton;
        std::int64_t paid;
        const char* tapCorrect;
        const char* tappedVideo;
    } cases[] = {
        {"Once", false, 360, "True", ""},
        {"FiveTimes", true, 1800, "False", "ButtonVideoCollect"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        // The balance and the tapped-button entry are reset for each case, so a result cannot come
        // from the case before. From 1000 the balances end at 1360 and 2800.
        player->SetMoney(1000);
        EncryptedPlayerPrefs::SaveString("TAPPED_VIDEO_BUTTON", "");
        engine::SceneObject* dialog = EndRun(120, 3, true);
        // Pointers to two sibling classes do not convert to each other, so one branch is cast to
        // the common base and the other then converts to it.
        engine::Component* button = test.videoButton
                                        ? static_cast<engine::Component*>(Find<Vantrel::UI::ButtonVideoCollect>(dialog))
                                        : Find<Vantrel::UI::ButtonCollect>(dialog);
        Tap(button->GetSceneObject());
        EXPECT_EQ(player->Money(), 1000 + test.paid);
        EXPECT_EQ(MoneyManager::blockDestroyMoney, 0);
        EXPECT_EQ(dialogs->GetDialogCount(), 0);
        EXPECT_EQ(engine::ActiveSceneName(*world), "MainScene");
        EXPECT_EQ(Stored("IS_BUTTON_TAP_CORRECT"), test.tapCorrect);
        EXPECT_EQ(Stored("TAPPED_VIDEO_BUTTON"), test.tappedVideo);
        EXPECT_EQ(Stored("IS_BUTTON_TAP_TOP"), "");  // the result's buttons leave the touch to the next scene
    }
}

// Both buttons pressed, the x5 released first: the x1 release in the same frame finds its
// dialog already gone.
TEST_F(ResultDialogTest, ResultIsPaidAtMostOnce) {
    engine::SceneObject* dialog = EndRun(100, 1, true);
    engine::Button& once = *Find<Vantrel::UI::ButtonCollect>(dialog)->button;
    engine::Button& five = *Find<Vantrel::UI::ButtonVideoCollect>(dialog)->button;
    const engine::PointerEvent event;
    once.OnPointerDown(event);
    five.OnPointerDown(event);
    Frames(1, 0.2f);
    // No frame runs between the two releases. The x5 button pays 5 * 100 = 500, and a second
    // payment by the x1 button would make it 600.
    for (engine::Button* released : {&five, &once}) {
        released->OnPointerUp(event);
        released->OnPointerClick(event);
    }
    EXPECT_EQ(player->Money(), 500);
}

TEST_F(ResultDialogTest, TutorialStagesAdvanceOverTheFirstCollects) {
    // The order of these rows matters: nothing is reset between the collects, so each one starts
    // from the flags that the one before it stored.
    const struct {
        const char* firstPlayAfter;
        const char* secondPlayAfter;
    } collects[] = {
        {"False", "True"},   // the first result ends the first play
        {"False", "False"},  // the next result dialog ends the second
        {"False", "False"},  // later ones change nothing
    };
    for (const auto& expected : collects) {
        engine::SceneObject* dialog = EndRun(10, 1, true);
        Tap(Find<Vantrel::UI::ButtonCollect>(dialog)->GetSceneObject());
        EXPECT_EQ(Stored("IS_FIRST_PLAY"), expected.firstPlayAfter);
        EXPECT_EQ(Stored("IS_SECOND_PLAY"), expected.secondPlayAfter);
    }
}

// The offline reward offered over the home screen.
class ResumeDialogTest : public UiFixture {};

TEST_F(ResumeDialogTest, PaysOnceOrThreeTimesAndUncoversTheHomeScreen) {
    const struct {
        const char* name;
        bool videoButton;
        std::int64_t paid;
        const char* tappedVideo;
    } cases[] = {
        {"Once", false, 50, ""},
        {"ThreeTimes", true, 150, "ButtonVideResumeCollect"},
    };
    // Shown once, beneath the offers. Each collect closes its offer and makes this dialog current
    // again, so the next case starts from the same stack.
    Show(DialogId::TopDialog);
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        player->SetMoney(0);
        EncryptedPlayerPrefs::SaveString("TAPPED_VIDEO_BUTTON", "");
        // Set to false first, so that the "True" read after the tap can only come from this case's
        // button.
        EncryptedPlayerPrefs::SaveBool("IS_BUTTON_TAP_TOP", false);
        MoneyManager::offlineRewardMoney = 50;
        engine::SceneObject* dialog = Show(DialogId::ResumeDialog);
        EXPECT_EQ(Find<Vantrel::UI::ButtonResumeCollect>(dialog)->gotRewards->text, "50");
        // The video button offers three times the reward: 3 * 50 = 150.
        EXPECT_EQ(Find<Vantrel::UI::ButtonVideResumeCollect>(dialog)->gotRewards->text, "150");
        engine::Component* button =
            test.videoButton ? static_cast<engine::Component*>(Find<Vantrel::UI::ButtonVideResumeCollect>(dialog))
                             : Find<Vantrel::UI::ButtonResumeCollect>(dialog);
        Tap(button->GetSceneObject());
        EXPECT_EQ(player->Money(), test.paid);
        // The reward is used up by the collect, so that it cannot be paid again.
        EXPECT_EQ(MoneyManager::offlineRewardMoney, 0);
        EXPECT_TRUE(dialogs->isCurrentDialogId(DialogId::TopDialog));
        EXPECT_EQ(Stored("IS_BUTTON_TAP_TOP"), "True");
        EXPECT_EQ(Stored("TAPPED_VIDEO_BUTTON"), test.tappedVideo);
    }
}

TEST_F(ResumeDialogTest, OfferNamesTheRewardInTheDeviceLanguage) {
    // An amount above 999 shows the digit grouping. The expected text is the English one, so the
    // test passes only where the device language selects English.
    MoneyManager::offlineRewardMoney = 12345;
    engine::SceneObject* dialog = Show(DialogId::ResumeDialog);
    EXPECT_EQ(dialog->GetComponent<Vantrel::Dialogs::ResumeDialog>()->gotRewards->text,
              "While you were away\nyou earned 12,345");
}
