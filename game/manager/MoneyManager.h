#pragma once
#include <chrono>
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/scene/Fields.h"

namespace Vantrel::Manager {

// Money waiting to be paid into the profile, the moment of the last pause, and the offline
// reward earned while the game was away.
class MoneyManager : public engine::Component {
public:
    // The run in progress; paid out by the result dialog.
    static inline std::int64_t blockDestroyMoney = 0;
    // The offline reward waiting for the resume dialog.
    static inline std::int64_t offlineRewardMoney = 0;

    // The pause moment in UTC, beside the local text "PAUSE_TIME": a change of time zone or
    // daylight saving neither pays nor loses money.
    static constexpr const char* PAUSE_TIME_UTC = "PAUSE_TIME_UTC";
    // Time away beyond this pays nothing more.
    static constexpr int MAX_MINUTES_AWAY = 8 * 60;

    std::chrono::system_clock::time_point PauseTime{};

    void SetPauseTime();
    // Pays the time away since the last pause into offlineRewardMoney and offers it on the home screen.
    void Resume();

    // Whole minutes from the stored pause to now, capped; 0 without a pause or when the clock
    // went backwards. The pause counts once: reading it forgets it.
    static int TakeMinutesAway();
    // Whether the resume dialog opens now for what waits in offlineRewardMoney.
    static bool ShouldShowResumeDialog();

    static void Fields(engine::FieldList<MoneyManager>&) {}

private:
    engine::Sequence WaitForGameReady();
    void OnStart() override;
    void OnPause(bool paused) override;
};

}  // namespace Vantrel::Manager
