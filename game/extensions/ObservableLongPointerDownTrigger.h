/*
 * Fixes the base trigger's hold time at one second and offers its press stream under a name of its
 * own; the timing stays in the base.
 */
#pragma once
#include "game/extensions/ObservablePointerDownTriggerBase.h"

namespace Vantrel::Extensions {

// A press held for a second.
class ObservableLongPointerDownTrigger : public ObservablePointerDownTriggerBase {
public:
    static constexpr double DURATION_SECOND = 1.0;

    ObservableLongPointerDownTrigger() : ObservablePointerDownTriggerBase(DURATION_SECOND) {}
    engine::rx::Observable<engine::rx::Unit> OnLongPointerDownAsObservable() { return PressAsObservable(); }
};

}  // namespace Vantrel::Extensions
