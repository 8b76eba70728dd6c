#pragma once
#include <cstdint>

#include "game/ui/CollectButtonBase.h"

namespace Vantrel::UI {

// The result dialog's x1 button: pays the run's money once and goes on to the next run.
class ButtonCollect : public CollectButtonBase {
public:
    void GetMoney(std::int64_t coin);

    static void Fields(engine::FieldList<ButtonCollect>& f) { f.Inherit<CollectButtonBase>(); }

private:
    void OnCreate() override;
};

}  // namespace Vantrel::UI
