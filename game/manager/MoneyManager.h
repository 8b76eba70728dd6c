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
    // The offline reward waiting for the resume dialog. The profile keeps it too, so it waits
    // across a quit until it is paid.
    static inline std::int64_t offlineRewardMoney = 0;

    static constexpr const char* OFFLINE_REWARD_MONEY = "OFFLINE_REWARD_MONEY";
    // The latest moment the game has seen, in UTC, beside the local text "PAUSE_TIME". Time away
    // counts only past it, so a clock moved back and forth pays once, and a change of time zone
    // or daylight saving neither pays nor loses money.
    static constexpr const char* PAUSE_TIME_UTC = "PAUSE_TIME_UTC";
    // Set at a pause (a quit is heard as one), cleared once the time away is paid; a scene
    // reload in between pays nothing for the time played.
    static constexpr const char* IS_AWAY = "IS_AWAY";
    // Time away beyond this pays nothing more.
    static constexpr int MAX_MINUTES_AWAY = 8 * 60;

    std::chrono::system_clock::time_point PauseTime{};

    void SetPauseTime();
    // Adds the time away since the last pause to offlineRewardMoney.
    void Resume();

    // Whole minutes away since the latest moment seen, capped; 0 when the game was not away or
    // the clock stands before that moment. The time away counts once: reading it ends it.
    static int TakeMinutesAway();
    // What `minutes` away pay at `levelEarning`, exactly: the table's rate is read in hundredths.
    static std::int64_t OfflineRewardFor(int minutes, int levelEarning);
    // Whether the resume dialog opens now for what waits in offlineRewardMoney.
    static bool ShouldShowResumeDialog();
    // `amount` of the waiting reward is paid; anything earned beyond it keeps waiting.
    static void PayOfflineReward(std::int64_t amount);

    static void Fields(engine::FieldList<MoneyManager>&) {}

private:
    static void SetOfflineRewardMoney(std::int64_t amount);
    // An offer already open is made again, so it shows everything that waits.
    static void RenewOpenOffer();

    engine::Sequence WaitForGameReady();
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnPause(bool paused) override;
};

}  // namespace Vantrel::Manager
