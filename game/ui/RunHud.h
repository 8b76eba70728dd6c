#pragma once
#include "engine/core/Component.h"
#include "engine/scene/Fields.h"
#include "engine/ui/CanvasGroup.h"

namespace Vantrel::UI {

// The run's level, gauge and count show only while no dialog is open: the home screen and the
// result dialog carry their own, and nothing of the run is drawn over them. Needs a canvas
// group on its object.
class RunHud : public engine::Component {
public:
    static void Fields(engine::FieldList<RunHud>&) {}

private:
    void OnAfterUpdate() override;

    engine::Ref<engine::CanvasGroup> group;  // found once, not looked up every frame
};

}  // namespace Vantrel::UI
