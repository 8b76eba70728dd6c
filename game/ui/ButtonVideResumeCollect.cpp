#include "game/ui/ButtonVideResumeCollect.h"

#include "game/extensions/ButtonExtensions.h"
#include "game/manager/MoneyManager.h"
#include "game/util/EncryptedPlayerPrefs.h"

namespace Vantrel::UI {

void ButtonVideResumeCollect::OnCreate() {
    ButtonBase::OnCreate();
    coin = Manager::MoneyManager::offlineRewardMoney * MULTIPLIER;
    ShowEarnedCoin(coin);
    if (!button) return;
    Extensions::ButtonExtensions::OnOneClick(*button, [this] {
        StoreButtonTapTop();
        EncryptedPlayerPrefs::SaveString("TAPPED_VIDEO_BUTTON", "ButtonVideResumeCollect");
        GetMoney();
    });
}

}  // namespace Vantrel::UI
