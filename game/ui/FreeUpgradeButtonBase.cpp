#include "game/ui/FreeUpgradeButtonBase.h"

#include "game/extensions/ButtonExtensions.h"
#include "game/ui/ProfileAccess.h"
#include "game/ui/SceneParticle.h"
#include "game/util/EncryptedPlayerPrefs.h"

namespace Vantrel::UI {

void FreeUpgradeButtonBase::OnCreate() {
    ButtonBase::OnCreate();
    if (!button) return;
    Extensions::ButtonExtensions::OnOneClick(*button, [this] {
        StoreButtonTapTop();
        EncryptedPlayerPrefs::SaveString("TAPPED_VIDEO_BUTTON", className);
        Levelup();
    });
}

void FreeUpgradeButtonBase::Levelup() {
    StoreButtonTapTop();
    Model::Player* player = CurrentPlayer(*this);
    if (!player) return;
    const std::int32_t level = kind.LevelOf(*player);
    if (level >= FREE_UPGRADE_TOP_LEVEL) return;
    PlaySceneParticle(kind.particleName);
    kind.SetLevel(*player, level + 1);
    AfterLevelup();
    if (engine::SceneObject* paired = PairedButton()) paired->SetActive(true);
    GetSceneObject().SetActive(false);
}

}  // namespace Vantrel::UI
