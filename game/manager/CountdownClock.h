#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/scene/Fields.h"
#include "game/manager/TimeManager.h"

namespace Vantrel::Manager {

// Runs the fire countdown of the scene: each frame takes the frame's time off the time left,
// shows the whole seconds on its label, empties the gauge and shows the last seconds large.
// At zero it holds for `restDelay` seconds, then a new period begins.
class CountdownClock : public engine::Component {
public:
    float period = 0.0f;  // seconds of one period; 0 keeps the countdown's own MAX_TIME
    float restDelay = 2.0f;

    static void Fields(engine::FieldList<CountdownClock>& f) {
        f.Add("period", &CountdownClock::period);
        f.Add("restDelay", &CountdownClock::restDelay);
    }

private:
    void OnStart() override;
    void OnUpdate() override;
    void BeginPeriod();
    void ShowTimeLeft();

    engine::Ref<TimeManager> countdown;
    float resting = 0.0f;
};

}  // namespace Vantrel::Manager
