/*
 * Checks when the rewarded offers are ready, what taking one grants, and how the buttons in the
 * dialogs follow. OfferRuleTest asks the installed service directly; its answers depend on levels,
 * money, the play count, the stored play of the last take and whether the run was won.
 * OfferButtonsTest opens the home, result and resume dialogs over the same state and taps their
 * buttons. That state has to be set before a dialog is shown, and part of it is static, so tests
 * set the parts they depend on.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/anim/ParticleEffect.h"
#include "engine/services/DesktopRewardedOffers.h"
#include "engine/services/RecordingRewardedOffers.h"
#include "engine/ui/UiRect.h"
#include "game/model/Player.h"
#include "game/ui/ButtonCollect.h"
#include "game/ui/ButtonResumeCollect.h"
#include "game/ui/ButtonUpgradeEarning.h"
#include "game/ui/ButtonUpgradePower.h"
#include "game/ui/ButtonUpgradeSpeed.h"
#include "game/ui/ButtonUpgradeVideoEarning.h"
#include "game/ui/ButtonUpgradeVideoPower.h"
#include "game/ui/ButtonUpgradeVideoSpeed.h"
#include "game/ui/ButtonVideResumeCollect.h"
#include "game/ui/ButtonVideoCollect.h"
#include "game/ui/RewardedOffer.h"
#include "game/ui/RewardedOfferRule.h"
#include "tests/game/ui_fixture.h"

namespace {
using Vantrel::Manager::DialogId;
using Vantrel::Manager::MoneyManager;
using Vantrel::UI::RewardedOfferRule;
using Vantrel::Util::Parameter::Datas;
namespace Offer = Vantrel::UI::RewardedOffer;

// The desktop's offers, ruled by the game, over a profile past the tutorial.
class OfferRuleTest : public UiFixture {
protected:
    OfferRuleTest() {
        EncryptedPlayerPrefs::SaveBool("IS_FIRST_PLAY", false);
        InstallDesktopOffers();
    }
    // Kept apart from the constructor so that a test can install a second, fresh rule and so
    // imitate a restart.
    static void InstallDesktopOffers() {
        engine::Services::InstallRewardedOffers(
            std::make_unique<engine::DesktopRewardedOffers>(std::make_unique<RewardedOfferRule>()));
    }
    static bool Ready(std::string_view offer) { return engine::Services::RewardedOffers().IsReady(offer); }
    // Counts on the callback running inside Request: it writes to a local variable, and the answer
    // is read straight afterwards. A refusal and a request that gets no answer both give false.
    static bool Take(std::string_view offer) {
        bool granted = false;
        engine::Services::RewardedOffers().Request(offer, [&](bool g) { granted = g; });
        return granted;
    }
    // Raises the play count without playing; the waiting time of the offers is measured in this
    // count.
    void PlayRuns(int runs) { player->SetPlayCount(player->PlayCount() + runs); }
    // Levels 3, 2 and 5 with money for level 2 only: power is the cheapest one out of reach.
    void PowerOutOfReach() {
        player->SetLevelPower(3);
        player->SetLevelHp(2);
        player->SetLevelEarning(5);
        player->SetMoney(Datas::GetCost(2));
    }
    // The offers are asked in a fixed order, so the result can be compared with a list. Asking
    // takes nothing.
    static std::vector<std::string_view> FreeOffersReady() {
        std::vector<std::string_view> ready;
        for (std::string_view offer : {Offer::FREE_POWER, Offer::FREE_SPEED, Offer::FREE_EARNING})
            if (Ready(offer)) ready.push_back(offer);
        return ready;
    }
};

TEST_F(OfferRuleTest, OneFreeLevelForTheCheapestUpgradeOutOfReach) {
    // The speed offer goes with the hp level. In the second row all three cost the same and power
    // wins; in the third, money for level 2 covers power, and speed wins the tie with earning at
    // 3. In the last, the price of level 10 covers all three, so nothing is free.
    const struct {
        const char* name;
        int power, hp, earning;
        int moneyForLevel;  // money = price of that level; 0: no money
        std::vector<std::string_view> offered;
    } cases[] = {
        {"PowerCheapestOutOfReach", 3, 2, 5, 2, {Offer::FREE_POWER}},
        {"EqualPricesPickPowerFirst", 4, 4, 4, 0, {Offer::FREE_POWER}},
        {"SpeedWhenPowerIsAffordable", 2, 3, 3, 2, {Offer::FREE_SPEED}},
        {"PowerAtItsTopIsNotOffered", 18, 6, 5, 0, {Offer::FREE_EARNING}},
        {"EverythingAffordableOffersNothing", 2, 2, 2, 10, {}},
    };
    // Three runs end the wait that holds on a fresh profile. The loop takes no offer, so this once
    // is enough for all rows.
    PlayRuns(3);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        player->SetLevelPower(c.power);
        player->SetLevelHp(c.hp);
        player->SetLevelEarning(c.earning);
        // 0 is a marker for no money and is not passed to GetCost.
        player->SetMoney(c.moneyForLevel ? Datas::GetCost(c.moneyForLevel) : 0);
        EXPECT_EQ(FreeOffersReady(), c.offered);
    }
}

TEST_F(OfferRuleTest, FreeLevelsAndFiveTimesWaitThreeRunsAfterEachTake) {
    PowerOutOfReach();
    AppUtil::IS_PLAYER_WON = true;
    const struct {
        std::string_view offer;
        std::string_view otherOffer;
    } cases[] = {{Offer::FREE_POWER, Offer::COLLECT_X5}, {Offer::COLLECT_X5, Offer::FREE_POWER}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.offer);
        // Puts the count and both stored takes back to 1, so the second case does not inherit the
        // take of the first.
        player->SetPlayCount(1);
        EncryptedPlayerPrefs::SaveInt(Vantrel::Model::Player::FREE_UPGRADE_TAKEN_AT_PLAY, 1);
        EncryptedPlayerPrefs::SaveInt(Vantrel::Model::Player::COLLECT_X5_TAKEN_AT_PLAY, 1);
        // With takes stored at 1, count 3 is two runs on and too early, and count 4 is ready.
        // Taking the offer stores 4, so 6 is too early again and 7 is ready. The other offer still
        // has its take at 1 and stays ready at 4.
        PlayRuns(2);
        EXPECT_FALSE(Ready(c.offer)) << "two runs after a fresh start";
        // A refused take must not restart the wait: stored at count 3, it would hold the offer
        // back until 6, and the check one run later would fail.
        EXPECT_FALSE(Take(c.offer));
        PlayRuns(1);
        EXPECT_TRUE(Ready(c.offer));
        EXPECT_TRUE(Take(c.offer));
        EXPECT_FALSE(Ready(c.offer)) << "just taken";
        EXPECT_TRUE(Ready(c.otherOffer)) << "each offer counts its own takes";
        PlayRuns(2);
        EXPECT_FALSE(Ready(c.offer));
        PlayRuns(1);
        EXPECT_TRUE(Ready(c.offer));
    }
}

TEST_F(OfferRuleTest, FiveTimesOnlyOnAWonRunAndThreeTimesAlways) {
    // Five runs put the waiting time out of the way, so the won flag alone decides.
    PlayRuns(5);
    AppUtil::IS_PLAYER_WON = false;
    EXPECT_FALSE(Ready(Offer::COLLECT_X5));
    AppUtil::IS_PLAYER_WON = true;
    EXPECT_TRUE(Ready(Offer::COLLECT_X5));
    // Three takes in a row with no run between them: this offer has no wait.
    for (int take = 0; take < 3; ++take) EXPECT_TRUE(Take(Offer::RESUME_COLLECT_X3));
    EXPECT_TRUE(Ready(Offer::RESUME_COLLECT_X3));
}

TEST_F(OfferRuleTest, TakesSurviveARestart) {
    PowerOutOfReach();
    PlayRuns(3);
    ASSERT_TRUE(Take(Offer::FREE_POWER));
    // A new process: a fresh rule over the profile read back from the store.
    InstallDesktopOffers();
    // The fixture's pointer and the manager's both have to move to the new Player. Otherwise
    // PlayRuns would raise the count of one while the manager hands out the other.
    player = &world->CreateObject("Restarted").AddComponent<Vantrel::Model::Player>();
    Vantrel::Manager::PlayerDataManager::Instance()->player = player;
    EXPECT_FALSE(Ready(Offer::FREE_POWER));
    PlayRuns(3);
    EXPECT_TRUE(Ready(Offer::FREE_POWER));
}

TEST_F(OfferRuleTest, AStoredTakeAheadOfThePlayCountHoldsNothingBack) {
    PowerOutOfReach();
    // The play count minus 999999 is far below three, so a bare comparison would block the offer
    // for about a million runs. A take that lies in the future therefore counts as no take.
    EncryptedPlayerPrefs::SaveString(Vantrel::Model::Player::FREE_UPGRADE_TAKEN_AT_PLAY, "999999");
    EXPECT_TRUE(Ready(Offer::FREE_POWER));
}

// The five reward buttons as the player meets them.
class OfferButtonsTest : public OfferRuleTest {
protected:
    OfferButtonsTest() {
        for (const char* name : {"particle_button_power", "particle_button_speed", "particle_button_earnings",
                                 "particle_shower_best_distance"})
            world->CreateObject(name).AddComponent<engine::ParticleEffect>();
    }
    // A null button counts as not shown, so a check that a button is hidden also passes when there
    // is no such button.
    static bool Shown(const engine::Component* button) { return button && button->GetSceneObject().IsActiveSelf(); }
    static glm::vec2 Place(const engine::Component* button) {
        return button->GetComponent<engine::UiRect>()->anchoredPosition;
    }
    engine::SceneObject* OpenHome() {
        AddRunController();
        engine::SceneObject* top = Show(DialogId::TopDialog);
        Frames(1);
        return top;
    }
    engine::SceneObject* EndWonRun(std::int64_t runMoney) {
        // The result dialog reads the first run controller: the one the home screen had, if any.
        auto* existing = world->FindObjectOfType<Vantrel::Controller::PlayerController>();
        (existing ? *existing : AddRunController()).BreakedGoalGateCounteInLevel = 1;
        // The run's money and the won flag are set before Show, so the dialog is built with them
        // in place.
        MoneyManager::blockDestroyMoney = runMoney;
        AppUtil::IS_PLAYER_WON = true;
        return Show(DialogId::ResultDialog);
    }
};

TEST_F(OfferButtonsTest, OnlyTheOfferedFreeButtonShowsInItsPaidButtonsPlace) {
    // Levels, money and runs are set before the home screen opens, so it already finds the offer
    // ready.
    PowerOutOfReach();
    PlayRuns(3);
    engine::SceneObject* top = OpenHome();
    auto* freePower = Find<Vantrel::UI::ButtonUpgradeVideoPower>(top);
    EXPECT_TRUE(Shown(freePower));
    EXPECT_FALSE(Shown(Find<Vantrel::UI::ButtonUpgradePower>(top)));
    EXPECT_FALSE(Shown(Find<Vantrel::UI::ButtonUpgradeVideoSpeed>(top)));
    EXPECT_FALSE(Shown(Find<Vantrel::UI::ButtonUpgradeVideoEarning>(top)));
    EXPECT_TRUE(Shown(Find<Vantrel::UI::ButtonUpgradeSpeed>(top)));
    EXPECT_TRUE(Shown(Find<Vantrel::UI::ButtonUpgradeEarning>(top)));

    const std::int64_t money = player->Money();
    Tap(freePower->GetSceneObject());
    // The level goes from 3 to 4 with the money untouched.
    EXPECT_EQ(player->LevelPower(), 4);
    EXPECT_EQ(player->Money(), money);
    // A free level also ends the first power level-up of the tutorial, just as a paid one would be
    // expected to leave it behind.
    EXPECT_EQ(Stored("IS_FIRST_LEVELUP_POWER"), "False");
    EXPECT_FALSE(Shown(freePower));
    EXPECT_TRUE(Shown(Find<Vantrel::UI::ButtonUpgradePower>(top)));
    // Power at level 4 is still out of reach with this money, so it is the wait after the take
    // that empties the list.
    EXPECT_EQ(FreeOffersReady(), std::vector<std::string_view>{}) << "one free level per three runs";

    // The next home screen, built afresh, offers nothing until three more runs are played.
    dialogs->Hide(DialogId::TopDialog);
    // Buttons are looked up again in the new dialog; the earlier pointers belong to the one that
    // was hidden.
    top = Show(DialogId::TopDialog);
    EXPECT_FALSE(Shown(Find<Vantrel::UI::ButtonUpgradeVideoPower>(top)));
    EXPECT_TRUE(Shown(Find<Vantrel::UI::ButtonUpgradePower>(top)));
}

TEST_F(OfferButtonsTest, FiveTimesHiddenUntilOfferedAndTheSingleCollectTakesItsPlace) {
    // The run is won but no runs have been added, so the wait alone keeps the five-times button
    // away.
    engine::SceneObject* dialog = EndWonRun(100);
    auto* five = Find<Vantrel::UI::ButtonVideoCollect>(dialog);
    auto* one = Find<Vantrel::UI::ButtonCollect>(dialog);
    EXPECT_FALSE(Shown(five));
    // With its neighbour hidden, the single collect button moves to that place instead of leaving
    // a gap.
    EXPECT_EQ(Place(one), Place(five));
    Tap(one->GetSceneObject());
    EXPECT_EQ(player->Money(), 100);
}

TEST_F(OfferButtonsTest, ARefusedOfferGrantsNothing) {
    engine::Services::InstallRewardedOffers(std::make_unique<engine::RecordingRewardedOffers>());
    // The cast to a reference throws if another service is installed, so the test cannot go on
    // with the wrong one.
    auto& offers = dynamic_cast<engine::RecordingRewardedOffers&>(engine::Services::RewardedOffers());
    offers.grants = false;
    PowerOutOfReach();
    engine::SceneObject* top = OpenHome();
    Tap(Find<Vantrel::UI::ButtonUpgradeVideoPower>(top)->GetSceneObject());
    EXPECT_EQ(player->LevelPower(), 3);
    EXPECT_EQ(Stored("IS_BUTTON_TAP_TOP"), "False") << "the tap still belonged to the control";
    dialogs->Hide(DialogId::TopDialog);

    // Read again here, so the check below measures the result dialog alone.
    const std::int64_t money = player->Money();
    engine::SceneObject* result = EndWonRun(100);
    Tap(Find<Vantrel::UI::ButtonVideoCollect>(result)->GetSceneObject());
    EXPECT_EQ(player->Money(), money);
    // After a refusal the dialog stays open, and the player can still collect in the ordinary way.
    EXPECT_TRUE(dialogs->isCurrentDialogId(DialogId::ResultDialog));
    // Both taps did reach the service, in this order, so the unchanged level and money come from
    // the refusal and not from a tap that missed.
    EXPECT_EQ(offers.requests,
              (std::vector<std::string>{std::string(Offer::FREE_POWER), std::string(Offer::COLLECT_X5)}));
}

TEST_F(OfferButtonsTest, ThreeTimesIsOfferedWithEveryResumeDialog) {
    MoneyManager::offlineRewardMoney = 50;
    engine::SceneObject* dialog = Show(DialogId::ResumeDialog);
    Frames(1);
    auto* three = Find<Vantrel::UI::ButtonVideResumeCollect>(dialog);
    EXPECT_TRUE(Shown(three));
    Tap(three->GetSceneObject());
    // Three times the offline reward of 50, on a profile that started with no money.
    EXPECT_EQ(player->Money(), 150);
}

}  // namespace
