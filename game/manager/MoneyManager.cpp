/*
 * Turns time spent away into a waiting reward and offers it on the home screen. A pause stores the
 * moment and an away flag; a resume, or the first ready frame after a start, takes the minutes,
 * prices them by the player's earning level and adds them to offlineRewardMoney. That static total
 * and its stored copy change together in SetOfflineRewardMoney. OnUpdate opens the offer once the
 * home screen is the current dialog.
 */
#include "game/manager/MoneyManager.h"

#include <algorithm>

#include "engine/core/Clock.h"
#include "game/manager/DialogManager.h"
#include "game/manager/PlayerDataManager.h"
#include "game/manager/TutorialManager.h"
#include "game/util/AppUtil.h"
#include "game/util/Datas.h"
#include "game/util/DateTimeText.h"
#include "game/util/EncryptedPlayerPrefs.h"
#include "game/util/Saturating.h"
#include "game/util/TextParse.h"

namespace Vantrel::Manager {

using Util::DateTimeText::FormatUtc;
using Util::DateTimeText::ParseUtc;

void MoneyManager::OnCreate() {
    const std::string stored = EncryptedPlayerPrefs::LoadString(OFFLINE_REWARD_MONEY, "0");
    // Stored text that is no number, or a negative one, counts as no reward.
    offlineRewardMoney = std::max<std::int64_t>(Util::TextParse::Int64(stored).value_or(0), 0);
}

void MoneyManager::OnStart() { StartSequence(WaitForGameReady()); }

engine::Sequence MoneyManager::WaitForGameReady() {
    while (!AppUtil::GAME_IS_READY) co_await engine::NextFrame();
    Resume();
}

// The offer opens at the first home screen where it can, whichever came first: the reward or the screen.
void MoneyManager::OnUpdate() {
    // Show returns a dialog that is already open, so asking every frame makes no second one. A
    // true answer also means that DialogManager exists.
    if (ShouldShowResumeDialog()) DialogManager::Instance()->Show(DialogId::ResumeDialog);
}

void MoneyManager::OnPause(bool paused) {
    if (paused)
        SetPauseTime();
    else
        Resume();
}

void MoneyManager::SetPauseTime() {
    PauseTime = engine::Clock::Now();
    EncryptedPlayerPrefs::SaveString("PAUSE_TIME", Util::DateTimeText::FormatLocalGeneral(PauseTime));
    const auto seen = ParseUtc(EncryptedPlayerPrefs::LoadString(PAUSE_TIME_UTC, ""));
    // The stored moment only moves forward: with 12:00 stored, a pause at 11:00 after the clock
    // was set back leaves 12:00.
    if (!seen || *seen < PauseTime) EncryptedPlayerPrefs::SaveString(PAUSE_TIME_UTC, FormatUtc(PauseTime));
    EncryptedPlayerPrefs::SaveBool(IS_AWAY, true);
}

void MoneyManager::Resume() {
    const int minutes = TakeMinutesAway();
    PlayerDataManager* profile = PlayerDataManager::Instance();
    if (minutes <= 0 || !profile || !profile->Player()) return;
    SetOfflineRewardMoney(
        Util::SaturatingAdd(offlineRewardMoney, OfflineRewardFor(minutes, profile->Player()->LevelEarning())));
    RenewOpenOffer();
}

int MoneyManager::TakeMinutesAway() {
    const auto seen = ParseUtc(EncryptedPlayerPrefs::LoadString(PAUSE_TIME_UTC, ""));
    if (!seen || !EncryptedPlayerPrefs::LoadBool(IS_AWAY, true)) return 0;
    // Cleared before the clock is compared, so a second Resume without a pause in between gets 0
    // minutes.
    EncryptedPlayerPrefs::SaveBool(IS_AWAY, false);
    const auto now = engine::Clock::Now();
    if (now <= *seen) return 0;  // the latest moment stays, so setting the clock back earns nothing later
    EncryptedPlayerPrefs::SaveString(PAUSE_TIME_UTC, FormatUtc(now));
    const auto away = std::chrono::duration_cast<std::chrono::minutes>(now - *seen).count();
    // Part minutes are dropped and ten hours, 600 minutes, become 480. The cap is applied in the
    // wider type, before the cast to int.
    return static_cast<int>(std::min<long long>(away, MAX_MINUTES_AWAY));
}

std::int64_t MoneyManager::OfflineRewardFor(int minutes, int levelEarning) {
    constexpr std::int64_t HUNDREDTHS = 100;
    const std::int64_t perMinute =
        std::max<std::int64_t>(Util::Parameter::Datas::GetOfflineRewardHundredths(levelEarning), 0);
    // Dividing last keeps the fraction of the rate: 7 minutes at 150 hundredths give 1050 / 100 =
    // 10, where rounding the rate first would give 7.
    return Util::SaturatingMultiply<std::int64_t>(std::max(minutes, 0), perMinute) / HUNDREDTHS;
}

bool MoneyManager::ShouldShowResumeDialog() {
    if (offlineRewardMoney <= 0) return false;
    DialogManager* dialogs = DialogManager::Instance();
    if (!dialogs || !dialogs->isCurrentDialogId(DialogId::TopDialog)) return false;
    return !TutorialManager::IsFirstPlay() && !TutorialManager::IsFirstLevelupPower();
}

void MoneyManager::PayOfflineReward(std::int64_t amount) {
    // With 500 waiting, paying 300 leaves 200 and paying 700 leaves 0; a negative amount changes
    // nothing.
    SetOfflineRewardMoney(std::max<std::int64_t>(offlineRewardMoney - std::max<std::int64_t>(amount, 0), 0));
}

void MoneyManager::SetOfflineRewardMoney(std::int64_t amount) {
    offlineRewardMoney = amount;
    EncryptedPlayerPrefs::SaveString(OFFLINE_REWARD_MONEY, std::to_string(amount));
}

void MoneyManager::RenewOpenOffer() {
    DialogManager* dialogs = DialogManager::Instance();
    if (!dialogs || !dialogs->GetDialog(DialogId::ResumeDialog)) return;
    // Closed first because Show would return the old dialog unchanged, and because
    // ShouldShowResumeDialog needs TopDialog to be current again.
    dialogs->Hide(DialogId::ResumeDialog);
    if (ShouldShowResumeDialog()) dialogs->Show(DialogId::ResumeDialog);
}

}  // namespace Vantrel::Manager
