/*
 * Turns the time between a pause and the return into offline money. OnPause(true) stores the
 * moment; OnPause(false) calls Resume, which multiplies the minutes away by the rate for the
 * player's earning level and may open the resume dialog. A fresh start takes the same path once
 * AppUtil::GAME_IS_READY is set, so time spent with the game closed counts too.
 */
#include "game/manager/MoneyManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Clock.h"
#include "game/manager/DialogManager.h"
#include "game/manager/PlayerDataManager.h"
#include "game/manager/TutorialManager.h"
#include "game/util/AppUtil.h"
#include "game/util/Datas.h"
#include "game/util/DateTimeText.h"
#include "game/util/EncryptedPlayerPrefs.h"

namespace Vantrel::Manager {

void MoneyManager::OnStart() { StartSequence(WaitForGameReady()); }

engine::Sequence MoneyManager::WaitForGameReady() {
    while (!AppUtil::GAME_IS_READY) co_await engine::NextFrame();
    Resume();
}

void MoneyManager::OnPause(bool paused) {
    if (paused)
        SetPauseTime();
    else
        Resume();
}

void MoneyManager::SetPauseTime() {
    offlineRewardMoney = 0;
    PauseTime = engine::Clock::Now();
    EncryptedPlayerPrefs::SaveString("PAUSE_TIME", Util::DateTimeText::FormatLocalGeneral(PauseTime));
    EncryptedPlayerPrefs::SaveString(PAUSE_TIME_UTC, Util::DateTimeText::FormatUtc(PauseTime));
}

void MoneyManager::Resume() {
    const int minutes = TakeMinutesAway();
    PlayerDataManager* profile = PlayerDataManager::Instance();
    if (minutes > 0 && profile && profile->Player()) {
        const double perMinute = Util::Parameter::Datas::GetOfflineReward(profile->Player()->LevelEarning());
        // The floor comes after the multiplication, so a fraction is lost once for the whole
        // absence: 7 minutes at 2.5 give 17, not 14. A negative rate counts as 0.
        offlineRewardMoney += static_cast<std::int64_t>(std::floor(minutes * std::max(perMinute, 0.0)));
    }
    if (ShouldShowResumeDialog()) DialogManager::Instance()->Show(DialogId::ResumeDialog);
}

int MoneyManager::TakeMinutesAway() {
    const auto pause = Util::DateTimeText::ParseUtc(EncryptedPlayerPrefs::LoadString(PAUSE_TIME_UTC, ""));
    if (!pause) return 0;
    EncryptedPlayerPrefs::SaveString(PAUSE_TIME_UTC, "");
    const auto away = std::chrono::duration_cast<std::chrono::minutes>(engine::Clock::Now() - *pause).count();
    // A clock set back gives a negative count, which becomes 0; nine hours (540 minutes) become
    // 480.
    return static_cast<int>(std::clamp<long long>(away, 0, MAX_MINUTES_AWAY));
}

bool MoneyManager::ShouldShowResumeDialog() {
    if (offlineRewardMoney <= 0) return false;
    // Both flags read true when nothing is stored, so a new player sees no reward dialog until
    // both stages are over.
    if (TutorialManager::IsFirstPlay() || TutorialManager::IsFirstLevelupPower()) return false;
    DialogManager* dialogs = DialogManager::Instance();
    return dialogs && dialogs->GetDialogCount() > 0 && dialogs->isCurrentDialogId(DialogId::TopDialog);
}

}  // namespace Vantrel::Manager
