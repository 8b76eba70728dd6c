#pragma once
#include <memory>
#include <optional>

#include "engine/core/Component.h"
#include "engine/rx/Observable.h"
#include "engine/rx/Subject.h"
#include "engine/ui/PointerHandler.h"

namespace Vantrel::Extensions {

// Raises one event when a press on its UI element has been held for its duration, in the
// first frame at or after the deadline; a release before then raises nothing.
class ObservablePointerDownTriggerBase : public engine::Component, public engine::PointerHandler {
public:
    void OnPointerDown(const engine::PointerEvent& event) override;
    void OnPointerUp(const engine::PointerEvent& event) override;

protected:
    explicit ObservablePointerDownTriggerBase(double durationSecond) : durationSecond(durationSecond) {}
    // The stream of held presses, made on the first request.
    engine::rx::Observable<engine::rx::Unit> PressAsObservable();
    // Completes the stream, if anybody ever asked for it.
    void RaiseOnCompletedOnDestroy();

private:
    void OnUpdate() override;
    void OnDestroyed() override { RaiseOnCompletedOnDestroy(); }

    double durationSecond;
    std::unique_ptr<engine::rx::Subject<engine::rx::Unit>> onPointerDown;
    // Real seconds since start-up at which the pending press is due.
    std::optional<double> raiseTime;
};

}  // namespace Vantrel::Extensions
