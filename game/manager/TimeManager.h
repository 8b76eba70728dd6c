#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextGraphic.h"

namespace Vantrel::Manager {

// A timed period on screen: the time label on its own object, a circular gauge that
// empties, a large countdown for the last seconds, and a fire signal after a random delay.
class TimeManager : public engine::Component {
public:
    static constexpr float FIRE_WAIT_MIN = 2.5f;
    static constexpr float FIRE_WAIT_MAX = 6.0f;

    // Blocks TimePause while not 0.
    static inline int playingParticles = 0;

    float MAX_TIME = 30.0f;
    float COWNTDOWN_TIME = 10.0f;
    float timeCount = 0.0f;
    engine::Ref<engine::Image> timerCircle;
    engine::Ref<engine::Image> backgroundCountdown;
    engine::Ref<engine::Text> textCountdown;

    TimeManager();

    // Shows the large countdown once `timeCount` is within COWNTDOWN_TIME + 1 seconds.
    void Cowntdown(float timeCount);
    // One frame's worth of the gauge: a full gauge empties in MAX_TIME - 1 seconds.
    void SetTimerGauge();
    // Starts one ReadyToFire; several may wait at once.
    void CountingDownToFire();

    static void TimePause();
    static void TimeResume();
    static bool IsCreate() { return isCreate; }

    static void Fields(engine::FieldList<TimeManager>& f) {
        f.Add("MAX_TIME", &TimeManager::MAX_TIME);
        f.Add("COWNTDOWN_TIME", &TimeManager::COWNTDOWN_TIME);
        f.Add("timerCircle", &TimeManager::timerCircle);
        f.Add("backgroundCountdown", &TimeManager::backgroundCountdown);
        f.Add("textCountdown", &TimeManager::textCountdown);
    }

private:
    static inline bool isCreate = true;

    void OnStart() override;
    // Waits at random, then gives the fire signal if the run is on and the signal is armed,
    // and hands over to "EnemyFire", which a firing mode registers on this component.
    engine::Sequence ReadyToFire();
};

}  // namespace Vantrel::Manager
