/*
 * Holds the steps the collect buttons share: writing the amount into the label, adding it to the
 * profile's money and closing the dialog. A result collect also announces the coin flight and
 * loads the main scene, while a resume collect settles the offline reward and stays in the scene.
 */
#include "game/ui/CollectButtonBase.h"

#include "engine/core/World.h"
#include "engine/scene/SceneLoading.h"
#include "engine/ui/UiRect.h"
#include "game/manager/DialogManager.h"
#include "game/manager/MoneyManager.h"
#include "game/manager/SceneManager.h"
#include "game/manager/TutorialManager.h"
#include "game/ui/CoinFlight.h"
#include "game/ui/EarnedCoin.h"
#include "game/ui/ProfileAccess.h"
#include "game/ui/RewardedOffer.h"
#include "game/util/EncryptedPlayerPrefs.h"
#include "game/util/Saturating.h"

namespace Vantrel::UI {

using Manager::DialogId;
using Manager::DialogManager;
using Manager::MoneyManager;

constexpr const char* MAIN_SCENE = "MainScene";

void CollectButtonBase::ShowEarnedCoin(std::int64_t amount) {
    // The label's own text is the template, so the mark is gone after the first call and a second
    // amount would not show.
    if (gotRewards) gotRewards->text = WithEarnedCoin(gotRewards->text, amount);
}

void CollectButtonBase::AddToMoney(std::int64_t amount) {
    if (Model::Player* player = CurrentPlayer(*this)) player->SetMoney(Util::SaturatingAdd(player->Money(), amount));
}

void CollectButtonBase::AdvanceTutorial() {
    if (!Manager::TutorialManager::IsFirstPlay()) return;
    EncryptedPlayerPrefs::SaveBool("IS_FIRST_PLAY", false);
    EncryptedPlayerPrefs::SaveBool("IS_SECOND_PLAY", true);
}

void CollectButtonBase::FinishResult(std::int64_t amount) {
    AddToMoney(amount);
    // Announced before the scene load, because the next CoinFlight to start reads and clears the
    // expected amount.
    CoinFlight::Expect(amount);
    MoneyManager::blockDestroyMoney = 0;
    if (DialogManager* dialogs = DialogManager::Instance()) dialogs->Hide(DialogId::ResultDialog);
    // Without its scene manager the game still goes on to the next run.
    if (Manager::SceneManager* scenes = Manager::SceneManager::Instance())
        scenes->LoadScene(MAIN_SCENE);
    else
        engine::LoadScene(engine::World::Current(), MAIN_SCENE);
}

void CollectButtonBase::FinishResume(std::int64_t paid, std::int64_t offered) {
    AddToMoney(paid);
    // Takes the offered amount, not the paid one: a tripled 100 pays 300 but settles 100.
    MoneyManager::PayOfflineReward(offered);
    if (DialogManager* dialogs = DialogManager::Instance()) dialogs->Hide(DialogId::ResumeDialog);
}

bool CollectButtonBase::IsOffered(std::string_view offer) { return RewardedOffer::IsReady(offer); }

// Without a single collect, or a rect on either object, this button is still hidden and nothing
// moves.
void CollectButtonBase::GiveWayTo(engine::Component* single) {
    GetSceneObject().SetActive(false);
    auto* own = GetComponent<engine::UiRect>();
    auto* other = single ? single->GetComponent<engine::UiRect>() : nullptr;
    if (own && other) other->anchoredPosition = own->anchoredPosition;
}

}  // namespace Vantrel::UI
