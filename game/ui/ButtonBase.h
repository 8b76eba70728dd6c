#pragma once
#include "engine/core/Component.h"
#include "engine/ui/Button.h"

namespace Vantrel::UI {

// Base of every button of the game: it holds the UI button of its own object. A derived
// button runs this creation step first, then subscribes to what it shows and wires its
// tap action with ButtonExtensions::OnOneClick.
class ButtonBase : public engine::Component {
public:
    engine::Button* button = nullptr;

protected:
    void OnCreate() override;

    // Tells the run controller that the touch in progress belonged to a control, so the
    // touch does not also start or steer the run.
    static void StoreButtonTapTop();
};

}  // namespace Vantrel::UI
