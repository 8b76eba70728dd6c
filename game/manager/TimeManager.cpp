/*
 * Drives the display of a timed period and the random fire signal. OnStart resets the shared pause
 * state and shows the full time; the gauge and countdown methods change the display when called
 * and do not advance timeCount themselves. CountingDownToFire starts its sequence by the name the
 * constructor registered, so the two strings must match.
 */
#include "game/manager/TimeManager.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "game/util/AppUtil.h"

namespace Vantrel::Manager {
namespace {
// Whole seconds, cut towards zero.
std::string WholeSeconds(float seconds) { return std::to_string(static_cast<long long>(seconds)); }
}  // namespace

TimeManager::TimeManager() {
    RegisterSequence("ReadyToFire", [this] { return ReadyToFire(); });
}

void TimeManager::OnStart() {
    // True is the paused state, shared by all instances: a period begins paused and stays so until
    // TimeResume.
    isCreate = true;
    playingParticles = 0;
    timeCount = MAX_TIME;
    const std::string where = "TimeManager on \"" + GetSceneObject().GetName() + "\": ";
    if (!timerCircle) engine::Log::Error(where + "no \"timerCircle\" set; the gauge is not shown");
    if (!backgroundCountdown) engine::Log::Error(where + "no \"backgroundCountdown\" set");
    if (!textCountdown) engine::Log::Error(where + "no \"textCountdown\" set; the countdown is not shown");
    if (auto* label = GetComponent<engine::Text>())
        label->text = WholeSeconds(timeCount);
    else
        engine::Log::Error(where + "no Text on its object to show the time");
}

void TimeManager::Cowntdown(float timeCount) {
    // With COWNTDOWN_TIME at 10, a time of 11.2 changes nothing, 11.0 shows "11" and 10.9 is cut
    // to "10". The parameter hides the member of the same name.
    if (timeCount > COWNTDOWN_TIME + 1.0f) return;
    if (backgroundCountdown) backgroundCountdown->GetSceneObject().SetActive(true);
    if (textCountdown) textCountdown->text = WholeSeconds(timeCount);
}

void TimeManager::SetTimerGauge() {
    if (!timerCircle) return;
    // Subtracts from the present fill, so it has to run once per frame: with MAX_TIME at 30, a
    // frame of 0.29 seconds takes off 0.01.
    timerCircle->SetFillAmount(timerCircle->FillAmount() - engine::Time::Delta() / (MAX_TIME - 1.0f));
}

void TimeManager::CountingDownToFire() { StartSequence("ReadyToFire"); }

engine::Sequence TimeManager::ReadyToFire() {
    co_await engine::Seconds(engine::Random::Range(FIRE_WAIT_MIN, FIRE_WAIT_MAX));
    // The flags are read after the wait because the run may have ended, or another waiting
    // sequence may have fired, in the meantime. Clearing IS_WAITING_SIGNAL below makes the other
    // waiting sequences stop here until the signal is armed again.
    if (!AppUtil::IS_PLAYING || !AppUtil::IS_WAITING_SIGNAL) co_return;
    AppUtil::IS_WAITING_SIGNAL = false;
    AppUtil::IS_FIRE_SIGNALED = true;
    StartSequence("EnemyFire");
}

void TimeManager::TimePause() {
    if (!isCreate && playingParticles == 0) isCreate = true;
}

void TimeManager::TimeResume() {
    isCreate = false;
    playingParticles = 0;
}

}  // namespace Vantrel::Manager
