#pragma once
#include "game/ui/UpgradeButtonBase.h"

namespace Vantrel::Controller {
class PlayerController;
}

namespace Vantrel::UI {

// Sells power levels (more starting humans) up to 18; at the top it shows "Lv. Max".
class ButtonUpgradePower : public UpgradeButtonBase {
public:
    engine::Ref<Controller::PlayerController> playerController;

    ButtonUpgradePower() : UpgradeButtonBase(POWER_UPGRADE) {}

    static void Fields(engine::FieldList<ButtonUpgradePower>& f) { f.Inherit<UpgradeButtonBase>(); }

private:
    void OnStart() override;
    // The new starting human appears at once.
    void AfterLevelup() override;
};

}  // namespace Vantrel::UI
