#include "game/manager/MoneyManager.h"

#include "game/util/AppUtil.h"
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
    PauseTime = std::chrono::system_clock::now();
    EncryptedPlayerPrefs::SaveString("PAUSE_TIME", Util::DateTimeText::FormatLocalGeneral(PauseTime));
}

// The offline reward is not paid in this game; the step stays as the place for it.
void MoneyManager::Resume() {}

}  // namespace Vantrel::Manager
