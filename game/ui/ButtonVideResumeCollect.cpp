/*
 * Fixes the tripled offline reward at creation, gives way to the single collect if the offer is
 * not ready, and otherwise pays once a tap's request is granted.
 */
#include "game/ui/ButtonVideResumeCollect.h"

#include "game/extensions/ButtonExtensions.h"
#include "game/manager/MoneyManager.h"
#include "game/ui/ButtonResumeCollect.h"
#include "game/ui/RewardedOffer.h"
#include "game/util/EncryptedPlayerPrefs.h"
#include "game/util/Saturating.h"

namespace Vantrel::UI {

void ButtonVideResumeCollect::OnCreate() {
    ButtonBase::OnCreate();
    offered = Manager::MoneyManager::offlineRewardMoney;
    // Both amounts are kept: with 200 waiting, 600 goes to the player while 200 is settled as the
    // offered part.
    coin = Util::SaturatingMultiply(offered, MULTIPLIER);
    ShowEarnedCoin(coin);
    if (!StaysWhileOffered<ButtonResumeCollect>(RewardedOffer::RESUME_COLLECT_X3) || !button) return;
    Extensions::ButtonExtensions::OnOneClick(*button, [this] {
        StoreButtonTapTop();
        RewardedOffer::Request(RewardedOffer::RESUME_COLLECT_X3, [this] {
            EncryptedPlayerPrefs::SaveString("TAPPED_VIDEO_BUTTON", "ButtonVideResumeCollect");
            GetMoney();
        });
    });
}

}  // namespace Vantrel::UI
