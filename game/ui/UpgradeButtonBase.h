#pragma once
#include <cstdint>

#include "engine/scene/Fields.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextGraphic.h"
#include "game/ui/ButtonBase.h"
#include "game/ui/UpgradeKind.h"

namespace Vantrel::UI {

// A paid upgrade button: shows the price of the next level of its kind, looks affordable or
// not as the money and the level change, and sells one level per tap.
class UpgradeButtonBase : public ButtonBase {
public:
    engine::Ref<engine::Text> textCost;
    engine::Ref<engine::Image> buttonCommon;
    engine::Ref<engine::Image> buttonUpgrade;

    void UpdateTextCost();
    void UpdateDisabuleButton();
    void Levelup();

    static void Fields(engine::FieldList<UpgradeButtonBase>& f) {
        f.Add("textCost", &UpgradeButtonBase::textCost);
        f.Add("buttonCommon", &UpgradeButtonBase::buttonCommon);
        f.Add("buttonUpgrade", &UpgradeButtonBase::buttonUpgrade);
    }

protected:
    explicit UpgradeButtonBase(const UpgradeKind& kind) : kind(kind) {}
    void OnCreate() override;
    // What the kind does once a level has been bought.
    virtual void AfterLevelup() {}

private:
    const UpgradeKind& kind;
};

}  // namespace Vantrel::UI
