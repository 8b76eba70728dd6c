#pragma once
#include "engine/core/SceneObject.h"
#include "game/ui/ButtonBase.h"
#include "game/ui/UpgradeKind.h"

namespace Vantrel::UI {

// The free companion of a paid upgrade button: one level without cost, then it hides
// itself and shows the paid button.
class FreeUpgradeButtonBase : public ButtonBase {
public:
    void Levelup();
    // The same as a tap's level-up, for code that grants it.
    void VideoLevelUp() { Levelup(); }

protected:
    FreeUpgradeButtonBase(const UpgradeKind& kind, const char* className) : kind(kind), className(className) {}
    void OnCreate() override;
    virtual engine::SceneObject* PairedButton() const = 0;
    virtual void AfterLevelup() {}

private:
    const UpgradeKind& kind;
    const char* className;
};

}  // namespace Vantrel::UI
