/*
 * Supplies the free-upgrade base with the earning kind, the name to record when an offer is
 * granted, and the paid button to swap with.
 */
#pragma once
#include "game/ui/FreeUpgradeButtonBase.h"

namespace Vantrel::UI {

// One free offline-earning level.
class ButtonUpgradeVideoEarning : public FreeUpgradeButtonBase {
public:
    engine::Ref<engine::SceneObject> buttonUpgradeEarning;

    ButtonUpgradeVideoEarning() : FreeUpgradeButtonBase(EARNING_UPGRADE, "ButtonUpgradeVideoEarning") {}

    static void Fields(engine::FieldList<ButtonUpgradeVideoEarning>& f) {
        f.Add("buttonUpgradeEarning", &ButtonUpgradeVideoEarning::buttonUpgradeEarning);
    }

private:
    // The base tests this for null before switching it, so the swap is skipped when there is no
    // paid button.
    engine::SceneObject* PairedButton() const override { return buttonUpgradeEarning.Get(); }
};

}  // namespace Vantrel::UI
