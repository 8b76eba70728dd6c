#include "game/dialogs/ResultDialog.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/controller/LossRecord.h"
#include "game/controller/PlayerController.h"
#include "game/manager/MoneyManager.h"
#include "game/manager/TutorialManager.h"
#include "game/ui/NumberFormat.h"
#include "game/ui/SceneParticle.h"
#include "game/util/AppUtil.h"
#include "game/util/EncryptedPlayerPrefs.h"
#include "game/util/Saturating.h"

namespace Vantrel::Dialogs {

using Manager::MoneyManager;

void ResultDialog::OnCreate() {
    engine::SceneObject* player = engine::FindWithTag("Player");
    playerController = player ? player->GetComponent<Controller::PlayerController>() : nullptr;
    // Without a run controller no bonus gate counts, and the run pays nothing.
    if (!playerController)
        engine::Log::Error("the result dialog finds no run controller on an object tagged \"Player\"");
    const int bonusGates = playerController ? playerController->BreakedGoalGateCounteInLevel : 0;
    MoneyManager::blockDestroyMoney =
        Util::SaturatingMultiply<std::int64_t>(MoneyManager::blockDestroyMoney, bonusGates);
    if (gotRewards) gotRewards->text = "+" + UI::NumberFormat::Grouped(MoneyManager::blockDestroyMoney);
    if (AppUtil::IS_PLAYER_WON) UI::PlaySceneParticle(SHOWER_PARTICLE_NAME);
    if (result) result->text = AppUtil::IS_PLAYER_WON ? "COMPLETED" : "FAILED";
    ShowOutcome(AppUtil::IS_PLAYER_WON, MoneyManager::blockDestroyMoney != 0);
    if (!Manager::TutorialManager::IsFirstPlay() && Manager::TutorialManager::IsSecondPlay())
        EncryptedPlayerPrefs::SaveBool("IS_SECOND_PLAY", false);
}

void ResultDialog::ShowOutcome(bool won, bool anythingToCollect) {
    if (!won) {
        if (ribbon) ribbon->sprite = engine::Sprite::Load(FAILED_RIBBON);
        if (glow) glow->SetActive(false);
        if (lostPanel) lostPanel->SetActive(true);
        if (lossReason) lossReason->text = Controller::LossRecord::ReasonText();
        if (lossReached) lossReached->text = Controller::LossRecord::ReachedText();
    }
    if (anythingToCollect) return;
    // Only hidden here, never shown: the x5 button may already have given way to the offer rules.
    // A win keeps its "+0" in sight; a loss has no reward to speak of.
    if (rewardPanel && !won) rewardPanel->SetActive(false);
    if (videoCollectButton) videoCollectButton->SetActive(false);
    if (collectAmount) collectAmount->SetActive(false);
    if (collectContinue) collectContinue->SetActive(true);
}

}  // namespace Vantrel::Dialogs
