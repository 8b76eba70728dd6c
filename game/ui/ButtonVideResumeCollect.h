#pragma once
#include <cstdint>

#include "game/ui/CollectButtonBase.h"

namespace Vantrel::UI {

// The resume dialog's x3 button: pays three times the offline reward; the home screen stays.
class ButtonVideResumeCollect : public CollectButtonBase {
public:
    static constexpr std::int64_t MULTIPLIER = 3;

    std::int64_t coin = 0;

    void GetMoney() { FinishResume(coin, offered); }
    // Pays as a tap does, without the tap's records.
    void VideoGetMoney() { GetMoney(); }

    static void Fields(engine::FieldList<ButtonVideResumeCollect>& f) { f.Inherit<CollectButtonBase>(); }

private:
    std::int64_t offered = 0;  // the part of the waiting reward that coin multiplies

    void OnCreate() override;
};

}  // namespace Vantrel::UI
