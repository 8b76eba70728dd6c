/*
 * Writes the localized offline-earnings text, with the amount held by MoneyManager, once at
 * creation; a later change of the amount would not show.
 */
#include "game/dialogs/ResumeDialog.h"

#include "game/manager/MoneyManager.h"
#include "game/services/Localize.h"
#include "game/ui/EarnedCoin.h"

namespace Vantrel::Dialogs {

void ResumeDialog::OnCreate() {
    if (!gotRewards) return;
    gotRewards->text = UI::WithEarnedCoin(Localize::Instance().Get("earned-rewards-offline"),
                                          Manager::MoneyManager::offlineRewardMoney);
}

}  // namespace Vantrel::Dialogs
