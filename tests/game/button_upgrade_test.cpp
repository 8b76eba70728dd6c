/*
 * Checks the home screen's upgrade buttons, paid and free, by tapping them on a live dialog and
 * reading back the player, the labels, the button looks and the stored flags. A test first sets
 * the player's levels, money and offers, then calls OpenHome, then taps. The fixture starts with
 * no free offer ready, which leaves the paid buttons showing; tests of the free buttons clear that
 * list before opening. Prices and hit points are taken from Datas and not written out, so the
 * tests follow the parameter table.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

#include "engine/anim/ParticleEffect.h"
#include "engine/services/RecordingRewardedOffers.h"
#include "game/dialogs/TopDialog.h"
#include "game/ui/ButtonUpgradeEarning.h"
#include "game/ui/ButtonUpgradePower.h"
#include "game/ui/ButtonUpgradeSpeed.h"
#include "game/ui/ButtonUpgradeVideoPower.h"
#include "game/ui/ButtonUpgradeVideoSpeed.h"
#include "game/ui/NumberFormat.h"
#include "game/ui/RewardedOffer.h"
#include "tests/game/ui_fixture.h"

using Vantrel::Manager::DialogId;
using Vantrel::Model::Player;
using Vantrel::UI::UpgradeButtonBase;
using Vantrel::Util::Parameter::Datas;

// The home screen past the tutorial, over a run controller, with the scene's particle effects.
class UpgradeTest : public UiFixture {
protected:
    // Prepares the state but leaves the dialog closed, because tests still have to set levels,
    // money and offers before it is built.
    UpgradeTest() {
        EncryptedPlayerPrefs::SaveBool("IS_FIRST_PLAY", false);
        // The paid buttons show while no free level is offered.
        namespace Offer = Vantrel::UI::RewardedOffer;
        // Offers named here count as not ready. A test that wants the free buttons empties this
        // list before OpenHome.
        offers().notReady = {std::string(Offer::FREE_POWER), std::string(Offer::FREE_SPEED),
                             std::string(Offer::FREE_EARNING)};
        // Bare objects take the place of the scene's effects, under their names; the map keeps
        // them so that a test can ask whether one is playing.
        for (const char* name : {"particle_button_power", "particle_button_speed", "particle_button_earnings"})
            particles[name] = &world->CreateObject(name).AddComponent<engine::ParticleEffect>();
    }

    // The run controller goes in before the dialog, and one frame passes so that the screen has
    // settled before the first tap.
    void OpenHome() {
        runController = &AddRunController();
        top = Show(DialogId::TopDialog);
        Frames(1);
    }
    // The tap belonged to the control: the run controller swallowed its end instead of starting.
    void ExpectTouchKeptFromTheRun() {
        EXPECT_FALSE(AppUtil::IS_PLAYING);
        EXPECT_TRUE(dialogs->isCurrentDialogId(DialogId::TopDialog));
        EXPECT_EQ(Stored("IS_BUTTON_TAP_TOP"), "False");
    }
    // Looks through the world by object name, not within the dialog. An object with a Text must
    // exist under that name, as nothing here checks for null.
    std::string Label(const char* name) { return engine::Find(name)->GetComponent<engine::Text>()->text; }

    // What a player sees of a button's state: the two sprite paths and the opacity of the price
    // text.
    struct Look {
        const char* background;
        const char* arrow;
        float alpha;
    };
    static constexpr Look kAffordable{"Images/button_positive", "Images/upgrade", 1.0f};
    static constexpr Look kShort{"Images/button_negative", "Images/upgrade_off", 0.6f};
    // Shares its sprites with kShort, so only the opacity, 0.8 against 0.6, tells a finished
    // upgrade from one that is too dear.
    static constexpr Look kMax{"Images/button_negative", "Images/upgrade_off", 0.8f};

    static void ExpectLook(const UpgradeButtonBase& button, const Look& look) {
        EXPECT_EQ(button.buttonCommon->sprite->path, look.background);
        EXPECT_EQ(button.buttonUpgrade->sprite->path, look.arrow);
        EXPECT_FLOAT_EQ(button.textCost->color.a, look.alpha);
    }

    // The cast to a reference throws if another backend is installed; GameFixture installs the
    // recording ones before this is used.
    static engine::RecordingRewardedOffers& offers() {
        return dynamic_cast<engine::RecordingRewardedOffers&>(engine::Services::RewardedOffers());
    }

    // Stays null until OpenHome, which PaidButtonsAtTheBounds uses to open the screen just once.
    engine::SceneObject* top = nullptr;
    Vantrel::Controller::PlayerController* runController = nullptr;
    std::map<std::string, engine::ParticleEffect*> particles;
};

TEST_F(UpgradeTest, HomeScreenShowsTheProfile) {
    player->SetMoney(1234567);
    player->SetLevelCount(7);
    player->SetLevelPower(3);
    player->SetLevelEarning(2);
    OpenHome();
    const auto& dialog = *top->GetComponent<Vantrel::Dialogs::TopDialog>();
    EXPECT_EQ(dialog.currentMoney->text, "1,234,567");
    EXPECT_EQ(dialog.currentLevel->text, "LEVEL 7");
    EXPECT_EQ(dialog.textPowerLevel->text, "Lv.3");
    // The speed level is left alone above, so the label has to show the hit points of level 1.
    EXPECT_EQ(dialog.textSpeedLevel->text, std::to_string(Datas::GetHp(1)));
    EXPECT_EQ(dialog.textEarningLevel->text, "1.5/m");
    // The dialog is not reopened: the money label has to follow the change while it is on screen.
    player->SetMoney(1800);
    EXPECT_EQ(dialog.currentMoney->text, "1,800");
}

TEST_F(UpgradeTest, PowerButtonWaitsForTheFirstPlayToEnd) {
    EncryptedPlayerPrefs::SaveBool("IS_FIRST_PLAY", true);
    OpenHome();
    auto& dialog = *top->GetComponent<Vantrel::Dialogs::TopDialog>();
    EXPECT_FALSE(dialog.buttonPowerLevel->IsActiveSelf());
    // The flag is changed while the dialog is hidden and takes effect when it is shown again. The
    // component is then fetched afresh from what Show returns.
    dialogs->Hide(DialogId::TopDialog);
    EncryptedPlayerPrefs::SaveBool("IS_FIRST_PLAY", false);
    top = Show(DialogId::TopDialog);
    EXPECT_TRUE(top->GetComponent<Vantrel::Dialogs::TopDialog>()->buttonPowerLevel->IsActiveSelf());
}

// One tap on a paid button at the edges of money and levels.
TEST_F(UpgradeTest, PaidButtonsAtTheBounds) {
    // The values index the three arrays in the loop below, so the order here and there must stay
    // the same.
    enum Kind { Power, Speed, Earning };
    const struct {
        const char* name;
        Kind kind;
        int level;
        // 0 is exactly enough and -1 is one short, whatever the table's price is.
        std::int64_t moneyOverPrice;  // money minus the price of the next level
        int levelAfter;
        const Look& lookBefore;
        const Look& lookAfter;
        const char* priceAfter;  // null: the grouped price of the level after
    } cases[] = {
        {"ExactMoneyBuys", Power, 3, 0, 4, kAffordable, kShort, nullptr},
        {"OneShortRefuses", Power, 3, -1, 3, kShort, kShort, nullptr},
        {"PowerBuysItsLastLevel", Power, 17, 0, 18, kAffordable, kMax, "Lv. Max"},
        {"PowerAtTheTopRefuses", Power, 18, 1000000, 18, kMax, kMax, "Lv. Max"},
        {"SpeedBuysItsLastLevel", Speed, 998, 1000000, 999, kAffordable, kShort, nullptr},
        {"SpeedAtTheTopRefuses", Speed, 999, 1000000, 999, kShort, kShort, nullptr},
        {"EarningBuysItsLastLevel", Earning, 998, 1000000, 999, kAffordable, kShort, nullptr},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        // A std::function made from a member function takes the object as its first argument,
        // which lets one loop body serve all three upgrades.
        const std::function<void(Player&, int)> setLevel[] = {&Player::SetLevelPower, &Player::SetLevelHp,
                                                              &Player::SetLevelEarning};
        const std::function<int(const Player&)> level[] = {&Player::LevelPower, &Player::LevelHp,
                                                           &Player::LevelEarning};
        setLevel[test.kind](*player, test.level);
        // GetCost takes the level the player has now and gives the price of the next. At the top
        // levels the sum still covers that price, so a refusal there is due to the level and not
        // to the money.
        const std::int64_t money = Datas::GetCost(test.level) + test.moneyOverPrice;
        player->SetMoney(money);
        // Only the first row opens the screen. Later rows change the player under the open dialog,
        // so their first look check also tests that the buttons follow.
        if (!top) OpenHome();
        UpgradeButtonBase* buttons[] = {Find<Vantrel::UI::ButtonUpgradePower>(top),
                                        Find<Vantrel::UI::ButtonUpgradeSpeed>(top),
                                        Find<Vantrel::UI::ButtonUpgradeEarning>(top)};
        UpgradeButtonBase& button = *buttons[test.kind];
        ExpectLook(button, test.lookBefore);

        Tap(button.GetSceneObject());

        const bool bought = test.levelAfter != test.level;
        EXPECT_EQ(level[test.kind](*player), test.levelAfter);
        // The price paid is that of the level before the tap; a refused tap must leave the money
        // untouched.
        EXPECT_EQ(player->Money(), bought ? money - Datas::GetCost(test.level) : money);
        ExpectTouchKeptFromTheRun();
        ExpectLook(button, test.lookAfter);
        const std::string price =
            test.priceAfter ? test.priceAfter : Vantrel::UI::NumberFormat::Grouped(Datas::GetCost(test.levelAfter));
        EXPECT_EQ(button.textCost->text, price);
    }
}

TEST_F(UpgradeTest, PaidLevelPlaysItsEffectAndShowsTheNewStartingHuman) {
    player->SetLevelPower(3);
    player->SetLevelHp(5);
    player->SetMoney(1000000);
    OpenHome();
    // Nothing is stored under this key before the first paid power level; buying it writes
    // "False".
    EXPECT_EQ(Stored("IS_FIRST_LEVELUP_POWER"), "");
    Tap(Find<Vantrel::UI::ButtonUpgradePower>(top)->GetSceneObject());
    EXPECT_EQ(Stored("IS_FIRST_LEVELUP_POWER"), "False");
    // The humans count from 0, so index 3 is the fourth one, which belongs to the new power level
    // 4.
    EXPECT_TRUE(runController->InitialHuman[3]->IsActiveSelf());
    EXPECT_TRUE(particles["particle_button_power"]->IsPlaying());
    Tap(Find<Vantrel::UI::ButtonUpgradeSpeed>(top)->GetSceneObject());
    EXPECT_EQ(Label("current_player_hp"), std::to_string(Datas::GetHp(6)));
    EXPECT_TRUE(particles["particle_button_speed"]->IsPlaying());
}

// The home screen's hit points keep their grouping; the level-up's own label is another text.
TEST_F(UpgradeTest, SpeedLevelUpLeavesTheGroupedHitPointsLabelAlone) {
    // Below 1000 the grouped and the plain text are the same, and the test would prove nothing.
    // From 1000 on they differ, as in "1,000" and "1000".
    ASSERT_GE(Datas::GetHp(71), 1000);
    player->SetLevelHp(70);
    player->SetMoney(100000000);
    OpenHome();
    Tap(Find<Vantrel::UI::ButtonUpgradeSpeed>(top)->GetSceneObject());
    ASSERT_EQ(player->LevelHp(), 71);
    EXPECT_EQ(Find<Vantrel::Dialogs::TopDialog>(top)->textSpeedLevel->text,
              Vantrel::UI::NumberFormat::Grouped(Datas::GetHp(71)));
    EXPECT_EQ(Label("current_player_hp"), std::to_string(Datas::GetHp(71)));
}

// The 10 in hand must stay 10. Afterwards the free button is hidden and the paid one takes its
// place.
TEST_F(UpgradeTest, FreeSpeedLevelCostsNothingAndGivesWayToThePaidButton) {
    offers().notReady.clear();
    player->SetLevelHp(5);
    player->SetMoney(10);
    OpenHome();
    auto& free = *Find<Vantrel::UI::ButtonUpgradeVideoSpeed>(top);
    Tap(free.GetSceneObject());
    EXPECT_EQ(player->LevelHp(), 6);
    EXPECT_EQ(player->Money(), 10);
    EXPECT_EQ(Label("current_player_hp"), std::to_string(Datas::GetHp(6)));
    EXPECT_EQ(Stored("TAPPED_VIDEO_BUTTON"), "ButtonUpgradeVideoSpeed");
    EXPECT_FALSE(free.GetSceneObject().IsActiveSelf());
    EXPECT_TRUE(free.buttonUpgradeSpeed->IsActiveInHierarchy());
}

// Level 18 is where the paid button stops selling, but the free one still gives 19. The paid
// button's text has to stay at its maximum for a level above its own top.
TEST_F(UpgradeTest, FreePowerLevelGoesPastThePaidMaximum) {
    offers().notReady.clear();
    player->SetLevelPower(18);
    OpenHome();
    Tap(Find<Vantrel::UI::ButtonUpgradeVideoPower>(top)->GetSceneObject());
    EXPECT_EQ(player->LevelPower(), 19);
    EXPECT_EQ(Find<Vantrel::UI::ButtonUpgradePower>(top)->textCost->text, "Lv. Max");
}

// Unlike a paid level, the free one raises the number without showing the fourth human, index 3,
// on the home screen; the effect plays all the same.
TEST_F(UpgradeTest, FreePowerLevelLeavesTheStartingHumansAsTheyWere) {
    offers().notReady.clear();
    player->SetLevelPower(3);
    OpenHome();
    Tap(Find<Vantrel::UI::ButtonUpgradeVideoPower>(top)->GetSceneObject());
    EXPECT_EQ(player->LevelPower(), 4);
    EXPECT_TRUE(runController->InitialHuman[2]->IsActiveSelf());
    EXPECT_FALSE(runController->InitialHuman[3]->IsActiveSelf());
    EXPECT_TRUE(particles["particle_button_power"]->IsPlaying());
}

// At 999 the tap changes nothing and the free button stays, but the touch still must not start a
// run.
TEST_F(UpgradeTest, FreeLevelStopsAtTheLastLevel) {
    offers().notReady.clear();
    player->SetLevelHp(999);
    OpenHome();
    auto& free = *Find<Vantrel::UI::ButtonUpgradeVideoSpeed>(top);
    Tap(free.GetSceneObject());
    EXPECT_EQ(player->LevelHp(), 999);
    EXPECT_TRUE(free.GetSceneObject().IsActiveSelf());
    ExpectTouchKeptFromTheRun();
}
