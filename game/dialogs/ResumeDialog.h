#pragma once
#include "engine/core/Component.h"
#include "engine/scene/Fields.h"
#include "engine/ui/TextGraphic.h"

namespace Vantrel::Dialogs {

// The offer of what was earned while the game was away; its buttons pay it once or three times.
class ResumeDialog : public engine::Component {
public:
    engine::Ref<engine::Text> gotRewards;

    static void Fields(engine::FieldList<ResumeDialog>& f) { f.Add("gotRewards", &ResumeDialog::gotRewards); }

private:
    void OnCreate() override;
};

}  // namespace Vantrel::Dialogs
