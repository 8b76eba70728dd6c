#pragma once
#include "game/ui/UpgradeButtonBase.h"

namespace Vantrel::UI {

// Sells offline-earning levels up to 999.
class ButtonUpgradeEarning : public UpgradeButtonBase {
public:
    ButtonUpgradeEarning() : UpgradeButtonBase(EARNING_UPGRADE) {}

    static void Fields(engine::FieldList<ButtonUpgradeEarning>& f) { f.Inherit<UpgradeButtonBase>(); }
};

}  // namespace Vantrel::UI
