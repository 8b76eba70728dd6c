/*
 * Raises one notification when a pointer has stayed down for the set duration. Pressing stores a
 * deadline, releasing clears it, and the per-frame update compares it with the clock.
 */
#include "game/extensions/ObservablePointerDownTriggerBase.h"

#include "engine/core/Time.h"

namespace Vantrel::Extensions {

void ObservablePointerDownTriggerBase::OnPointerDown(const engine::PointerEvent&) {
    raiseTime = engine::Time::RealtimeSinceStartup() + durationSecond;
}

void ObservablePointerDownTriggerBase::OnPointerUp(const engine::PointerEvent&) { raiseTime.reset(); }

engine::rx::Observable<engine::rx::Unit> ObservablePointerDownTriggerBase::PressAsObservable() {
    // The subject is made on first request, so a trigger nobody listens to has none.
    if (!onPointerDown) onPointerDown = std::make_unique<engine::rx::Subject<engine::rx::Unit>>();
    return onPointerDown->AsObservable();
}

void ObservablePointerDownTriggerBase::RaiseOnCompletedOnDestroy() {
    if (onPointerDown) onPointerDown->OnCompleted();
}

void ObservablePointerDownTriggerBase::OnUpdate() {
    if (!raiseTime || *raiseTime > engine::Time::RealtimeSinceStartup()) return;
    // Cleared before notifying, so one hold raises once however long it lasts.
    raiseTime.reset();
    if (onPointerDown) onPointerDown->OnNext(engine::rx::Unit{});
}

}  // namespace Vantrel::Extensions
