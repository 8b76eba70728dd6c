/*
 * Fills the home screen from the player's profile and keeps it current through subscriptions to
 * money and the three upgrade levels. A notification only says that something changed: the update
 * method it calls fetches the profile again and formats the value itself.
 */
#include "game/dialogs/TopDialog.h"

#include <string>

#include "game/manager/TutorialManager.h"
#include "game/ui/NumberFormat.h"
#include "game/ui/ProfileAccess.h"
#include "game/util/Datas.h"

namespace Vantrel::Dialogs {

using Util::Parameter::Datas;
namespace NumberFormat = UI::NumberFormat;

void TopDialog::OnCreate() {
    // Comes before the profile check, so the power button is set even when there is no profile.
    SetTutorial();
    Model::Player* player = UI::CurrentPlayer(*this);
    if (!player) return;
    // Written once, with no subscription behind it, unlike the labels below.
    if (currentLevel) currentLevel->text = "LEVEL " + std::to_string(player->LevelCount());
    // AddTo ties each subscription to this dialog; the lambdas capture this and must not outlive
    // it.
    player->ObservableMoney->Subscribe([this](std::int64_t) { UpdateMoney(); }).AddTo(*this);
    player->ObservableLevelPower->Subscribe([this](std::int32_t) { UpdateLevelBall(); }).AddTo(*this);
    player->ObservableLevelHp->Subscribe([this](std::int32_t) { UpdateLevelHp(); }).AddTo(*this);
    player->ObservableLevelEarning->Subscribe([this](std::int32_t) { UpdateLevelEarning(); }).AddTo(*this);
}

void TopDialog::SetTutorial() {
    if (!buttonPowerLevel) return;
    // Both conditions must hold to hide the button, so the end of either one brings it back at the
    // next call.
    const bool hidden = Manager::TutorialManager::IsFirstPlay() && Manager::TutorialManager::IsFirstLevelupPower();
    buttonPowerLevel->SetActive(!hidden);
}

void TopDialog::UpdateMoney() {
    Model::Player* player = UI::CurrentPlayer(*this);
    if (currentMoney && player) currentMoney->text = NumberFormat::Grouped(player->Money());
}

void TopDialog::UpdateLevelBall() {
    Model::Player* player = UI::CurrentPlayer(*this);
    if (textPowerLevel && player) textPowerLevel->text = "Lv." + NumberFormat::Grouped(player->LevelPower());
}

void TopDialog::UpdateLevelHp() {
    Model::Player* player = UI::CurrentPlayer(*this);
    if (textSpeedLevel && player) textSpeedLevel->text = NumberFormat::Grouped(Datas::GetHpRate(player->LevelHp()));
}

void TopDialog::UpdateLevelEarning() {
    Model::Player* player = UI::CurrentPlayer(*this);
    if (textEarningLevel && player)
        textEarningLevel->text = NumberFormat::General(Datas::GetOfflineReward(player->LevelEarning())) + "/m";
}

}  // namespace Vantrel::Dialogs
