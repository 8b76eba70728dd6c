/*
 * Supplies the free-upgrade base with the power kind, the name to record and the paid button to
 * swap with, and adds a tutorial step.
 */
#pragma once
#include "game/manager/TutorialManager.h"
#include "game/ui/FreeUpgradeButtonBase.h"

namespace Vantrel::UI {

// One free power level, past the paid maximum too.
class ButtonUpgradeVideoPower : public FreeUpgradeButtonBase {
public:
    engine::Ref<engine::SceneObject> buttonUpgradePower;

    ButtonUpgradeVideoPower() : FreeUpgradeButtonBase(POWER_UPGRADE, "ButtonUpgradeVideoPower") {}

    static void Fields(engine::FieldList<ButtonUpgradeVideoPower>& f) {
        f.Add("buttonUpgradePower", &ButtonUpgradeVideoPower::buttonUpgradePower);
    }

private:
    engine::SceneObject* PairedButton() const override { return buttonUpgradePower.Get(); }
    // The base calls this after setting the new level; at the free top level it returns earlier
    // and the tutorial hears nothing.
    void AfterLevelup() override { Manager::TutorialManager::PowerLevelledUp(); }
};

}  // namespace Vantrel::UI
