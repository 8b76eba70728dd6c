/*
 * Fixes the base trigger's hold time at 0.01 seconds and makes its protected press stream public;
 * timing, raising and completion stay with the base.
 */
#pragma once
#include "game/extensions/ObservablePointerDownTriggerBase.h"

namespace Vantrel::Extensions {

// A press held for a moment.
class ObservableShortPointerDownTrigger : public ObservablePointerDownTriggerBase {
public:
    static constexpr double DURATION_SECOND = 0.01;

    ObservableShortPointerDownTrigger() : ObservablePointerDownTriggerBase(DURATION_SECOND) {}
    engine::rx::Observable<engine::rx::Unit> OnShortPointerDownAsObservable() { return PressAsObservable(); }
};

}  // namespace Vantrel::Extensions
