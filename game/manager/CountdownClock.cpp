/*
 * Counts down the time held in the scene's TimeManager, which keeps the values and widgets while
 * this clock supplies the timing. OnStart finds it and fills the first period, and OnUpdate then
 * either takes time off or, at zero, lets the rest run until BeginPeriod refills it. Without a
 * TimeManager the updates do nothing.
 */
#include "game/manager/CountdownClock.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextGraphic.h"

namespace Vantrel::Manager {

void CountdownClock::OnStart() {
    countdown = engine::FindObjectOfType<TimeManager>();
    if (!countdown) {
        engine::Log::Error("CountdownClock on \"" + GetSceneObject().GetName() +
                           "\": no TimeManager in the scene to run");
        return;
    }
    // Must come before BeginPeriod, which copies MAX_TIME into the time left.
    if (period > 0.0f) countdown->MAX_TIME = period;
    BeginPeriod();
}

void CountdownClock::BeginPeriod() {
    resting = 0.0f;
    countdown->timeCount = countdown->MAX_TIME;
    if (countdown->timerCircle) countdown->timerCircle->SetFillAmount(1.0f);
    if (countdown->backgroundCountdown) countdown->backgroundCountdown->GetSceneObject().SetActive(false);
    ShowTimeLeft();
}

void CountdownClock::OnUpdate() {
    if (!countdown) return;
    if (countdown->timeCount <= 0.0f) {
        resting += engine::Time::Delta();
        if (resting >= restDelay) BeginPeriod();
        return;
    }
    // The frame that reaches zero still refreshes gauge and label; resting starts on the next one.
    countdown->timeCount = std::max(countdown->timeCount - engine::Time::Delta(), 0.0f);
    countdown->SetTimerGauge();
    countdown->Cowntdown(countdown->timeCount);
    ShowTimeLeft();
}

void CountdownClock::ShowTimeLeft() {
    // The cast drops the fraction: 2.9 seconds left reads 2, and the last second reads 0.
    if (auto* label = countdown->GetComponent<engine::Text>())
        label->text = std::to_string(static_cast<int>(countdown->timeCount));
}

}  // namespace Vantrel::Manager
