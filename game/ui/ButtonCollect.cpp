/*
 * Fixes the run's money at creation, shows it, and pays that same amount on a tap, after the
 * tutorial step.
 */
#include "game/ui/ButtonCollect.h"

#include "game/extensions/ButtonExtensions.h"
#include "game/manager/MoneyManager.h"
#include "game/util/EncryptedPlayerPrefs.h"

namespace Vantrel::UI {

void ButtonCollect::OnCreate() {
    ButtonBase::OnCreate();
    const std::int64_t amount = Manager::MoneyManager::blockDestroyMoney;
    ShowEarnedCoin(amount);
    if (!button) return;
    // `amount` is copied into the handler because FinishResult zeroes the static it was read from.
    Extensions::ButtonExtensions::OnOneClick(*button, [this, amount] {
        AdvanceTutorial();
        GetMoney(amount);
    });
}

void ButtonCollect::GetMoney(std::int64_t coin) {
    FinishResult(coin);
    EncryptedPlayerPrefs::SaveBool("IS_BUTTON_TAP_CORRECT", true);
}

}  // namespace Vantrel::UI
