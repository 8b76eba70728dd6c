#pragma once
#include "game/ui/UpgradeButtonBase.h"

namespace Vantrel::UI {

// Sells hit-point levels up to 999.
class ButtonUpgradeSpeed : public UpgradeButtonBase {
public:
    ButtonUpgradeSpeed() : UpgradeButtonBase(SPEED_UPGRADE) {}

    // The scene text "current_player_hp" shows the hit points of the current level.
    static void ShowCurrentPlayerHp();

    static void Fields(engine::FieldList<ButtonUpgradeSpeed>& f) { f.Inherit<UpgradeButtonBase>(); }

private:
    void AfterLevelup() override { ShowCurrentPlayerHp(); }
};

}  // namespace Vantrel::UI
