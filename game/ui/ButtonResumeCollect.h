#pragma once
#include "game/ui/CollectButtonBase.h"

namespace Vantrel::UI {

// The resume dialog's x1 button: pays the offline reward once; the home screen stays.
class ButtonResumeCollect : public CollectButtonBase {
public:
    static void Fields(engine::FieldList<ButtonResumeCollect>& f) { f.Inherit<CollectButtonBase>(); }

private:
    void OnCreate() override;
};

}  // namespace Vantrel::UI
