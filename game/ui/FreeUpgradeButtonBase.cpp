/*
 * Swaps a free upgrade button with its paid one as the offer comes and goes. Money and level
 * changes run UpdateOffer, which asks RewardedOffer again. A tap requests the offer, and its
 * callback records the button and calls Levelup.
 */
#include "game/ui/FreeUpgradeButtonBase.h"

#include "game/extensions/ButtonExtensions.h"
#include "game/ui/ProfileAccess.h"
#include "game/ui/RewardedOffer.h"
#include "game/ui/SceneParticle.h"
#include "game/util/EncryptedPlayerPrefs.h"

namespace Vantrel::UI {

void FreeUpgradeButtonBase::OnCreate() {
    ButtonBase::OnCreate();
    // Which upgrade is out of reach follows the money and every level.
    if (Model::Player* player = CurrentPlayer(*this)) {
        // These subscriptions can bring the button back after it has hidden itself, so they must
        // keep running while its object is inactive.
        player->ObservableMoney->Subscribe([this](std::int64_t) { UpdateOffer(); }).AddTo(*this);
        for (const UpgradeKind* other : UPGRADE_KINDS)
            other->ObservableLevel(*player).Subscribe([this](std::int32_t) { UpdateOffer(); }).AddTo(*this);
    }
    if (!button) return;
    Extensions::ButtonExtensions::OnOneClick(*button, [this] {
        StoreButtonTapTop();
        RewardedOffer::Request(kind.freeOffer, [this] {
            EncryptedPlayerPrefs::SaveString("TAPPED_VIDEO_BUTTON", className);
            Levelup();
        });
    });
}

void FreeUpgradeButtonBase::UpdateOffer() {
    const bool ready = RewardedOffer::IsReady(kind.freeOffer);
    GetSceneObject().SetActive(ready);
    // Ready hides the paid button. Not ready shows it only if the offer was on show before;
    // otherwise its state is left alone.
    if (ready || showingOffer)
        if (engine::SceneObject* paired = PairedButton()) paired->SetActive(!ready);
    showingOffer = ready;
}

void FreeUpgradeButtonBase::Levelup() {
    // Repeated here because VideoLevelUp arrives without a tap.
    StoreButtonTapTop();
    Model::Player* player = CurrentPlayer(*this);
    if (!player) return;
    const std::int32_t level = kind.LevelOf(*player);
    // At the top level nothing is granted and both buttons stay as they are.
    if (level >= FREE_UPGRADE_TOP_LEVEL) return;
    PlaySceneParticle(kind.particleName);
    kind.SetLevel(*player, level + 1);
    AfterLevelup();
    // Set after SetLevel, since the level subscription leads to UpdateOffer, which switches the
    // same two objects.
    if (engine::SceneObject* paired = PairedButton()) paired->SetActive(true);
    GetSceneObject().SetActive(false);
    showingOffer = false;
}

}  // namespace Vantrel::UI
