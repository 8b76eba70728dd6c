/*
 * Supplies the free-upgrade base with the hit-point kind, the name to record and the paid button
 * to swap with, and refreshes the hit-point text.
 */
#pragma once
#include "game/ui/ButtonUpgradeSpeed.h"
#include "game/ui/FreeUpgradeButtonBase.h"

namespace Vantrel::UI {

// One free hit-point level.
class ButtonUpgradeVideoSpeed : public FreeUpgradeButtonBase {
public:
    engine::Ref<engine::SceneObject> buttonUpgradeSpeed;

    ButtonUpgradeVideoSpeed() : FreeUpgradeButtonBase(SPEED_UPGRADE, "ButtonUpgradeVideoSpeed") {}

    static void Fields(engine::FieldList<ButtonUpgradeVideoSpeed>& f) {
        f.Add("buttonUpgradeSpeed", &ButtonUpgradeVideoSpeed::buttonUpgradeSpeed);
    }

private:
    engine::SceneObject* PairedButton() const override { return buttonUpgradeSpeed.Get(); }
    // Shares the paid button's display routine; the base has already set the new level, so the
    // text is written after the change.
    void AfterLevelup() override { ButtonUpgradeSpeed::ShowCurrentPlayerHp(); }
};

}  // namespace Vantrel::UI
