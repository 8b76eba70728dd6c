/*
 * Reads the waiting offline reward once at creation, shows it in the label and pays that same
 * amount on a tap, so label and payment agree.
 */
#include "game/ui/ButtonResumeCollect.h"

#include "game/extensions/ButtonExtensions.h"
#include "game/manager/MoneyManager.h"

namespace Vantrel::UI {

void ButtonResumeCollect::OnCreate() {
    ButtonBase::OnCreate();
    const std::int64_t amount = Manager::MoneyManager::offlineRewardMoney;
    ShowEarnedCoin(amount);
    if (!button) return;
    Extensions::ButtonExtensions::OnOneClick(*button, [this, amount] {
        StoreButtonTapTop();
        FinishResume(amount, amount);
    });
}

}  // namespace Vantrel::UI
