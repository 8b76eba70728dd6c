/*
 * Offers the multiplied run money while its rewarded offer is ready; otherwise the single collect
 * takes this button's place and no tap is wired. The amount is computed once, so label and payout
 * agree.
 */
#include "game/ui/ButtonVideoCollect.h"

#include "game/extensions/ButtonExtensions.h"
#include "game/manager/MoneyManager.h"
#include "game/ui/ButtonCollect.h"
#include "game/ui/RewardedOffer.h"
#include "game/util/EncryptedPlayerPrefs.h"
#include "game/util/Saturating.h"

namespace Vantrel::UI {

void ButtonVideoCollect::OnCreate() {
    ButtonBase::OnCreate();
    // A run worth 120 shows and pays 600.
    coin = Util::SaturatingMultiply<std::int64_t>(Manager::MoneyManager::blockDestroyMoney, MULTIPLIER);
    ShowEarnedCoin(coin);
    if (!StaysWhileOffered<ButtonCollect>(RewardedOffer::COLLECT_X5) || !button) return;
    Extensions::ButtonExtensions::OnOneClick(*button, [this] {
        // Tutorial step, record and payout all wait for the callback.
        RewardedOffer::Request(RewardedOffer::COLLECT_X5, [this] {
            AdvanceTutorial();
            EncryptedPlayerPrefs::SaveString("TAPPED_VIDEO_BUTTON", "ButtonVideoCollect");
            GetMoney();
        });
    });
}

void ButtonVideoCollect::GetMoney() {
    FinishResult(coin);
    // ButtonCollect saves true under this same key, so the value tells the two collects apart.
    EncryptedPlayerPrefs::SaveBool("IS_BUTTON_TAP_CORRECT", false);
}

}  // namespace Vantrel::UI
