#pragma once
#include "engine/core/SceneObject.h"
#include "game/ui/ButtonBase.h"
#include "game/ui/UpgradeKind.h"

namespace Vantrel::UI {

// The free companion of a paid upgrade button: shown in the paid button's place while its
// offer is ready; a granted offer buys one level without cost, then the paid button is back.
class FreeUpgradeButtonBase : public ButtonBase {
public:
    void Levelup();
    // The same as a tap's level-up, for code that grants it.
    void VideoLevelUp() { Levelup(); }
    // Shows this button or its paid one as the offer is ready or not.
    void UpdateOffer();

protected:
    FreeUpgradeButtonBase(const UpgradeKind& kind, const char* className) : kind(kind), className(className) {}
    void OnCreate() override;
    virtual engine::SceneObject* PairedButton() const = 0;
    virtual void AfterLevelup() {}

private:
    const UpgradeKind& kind;
    const char* className;
    // Until the offer first shows, the paid button keeps the look the home screen gave it.
    bool showingOffer = false;
};

}  // namespace Vantrel::UI
