#pragma once
#include <cstdint>

#include "game/ui/CollectButtonBase.h"

namespace Vantrel::UI {

// The result dialog's x5 button: pays five times the run's money and goes on to the next run.
class ButtonVideoCollect : public CollectButtonBase {
public:
    static constexpr std::int64_t MULTIPLIER = 5;

    std::int64_t coin = 0;

    void GetMoney();
    // Pays as a tap does, without the tap's records.
    void VideoGetMoney() { GetMoney(); }

    static void Fields(engine::FieldList<ButtonVideoCollect>& f) { f.Inherit<CollectButtonBase>(); }

private:
    void OnCreate() override;
};

}  // namespace Vantrel::UI
