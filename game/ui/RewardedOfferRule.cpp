/*
 * Decides from the profile and the stored play counts whether an offer is ready, and records the
 * play count when one is taken. Readiness checks and takes use the same stored key, so a take
 * restarts the wait. The free upgrades share one key, so taking one holds back the others too.
 */
#include "game/ui/RewardedOfferRule.h"

#include <string>

#include "game/manager/PlayerDataManager.h"
#include "game/util/AppUtil.h"
#include "game/util/Datas.h"
#include "game/util/EncryptedPlayerPrefs.h"

namespace Vantrel::UI {
namespace {
using Model::Player;
using Util::Parameter::Datas;

// A fresh profile has PlayCount 1 and has taken nothing.
constexpr int NEVER_TAKEN = 1;

Model::Player* Profile() {
    Manager::PlayerDataManager* manager = Manager::PlayerDataManager::Instance();
    return manager ? manager->Player() : nullptr;
}

// A stored count ahead of the play count is damaged; it does not hold offers back.
bool EnoughRunsSince(const char* takenKey, const Model::Player& player) {
    // With the default of 1 and a gap of 3, a fresh profile has waited long enough at play count
    // 4.
    const int takenAt = EncryptedPlayerPrefs::LoadInt(takenKey, NEVER_TAKEN);
    return takenAt > player.PlayCount() || player.PlayCount() - takenAt >= RewardedOfferRule::RUNS_BETWEEN_OFFERS;
}

const UpgradeKind* FreeUpgradeOffered(std::string_view offer) {
    for (const UpgradeKind* kind : UPGRADE_KINDS)
        if (kind->freeOffer == offer) return kind;
    return nullptr;
}
}  // namespace

const UpgradeKind* RewardedOfferRule::FreeUpgradeFor(const Model::Player& player) {
    const UpgradeKind* cheapest = nullptr;
    for (const UpgradeKind* kind : UPGRADE_KINDS) {
        const std::int32_t level = kind->LevelOf(player);
        // Kinds at their top or within the player's money are skipped, which leaves those out of
        // reach.
        if (kind->IsAtTop(level) || Datas::IsOverCost(level, player.Money())) continue;
        // Only a strictly lower cost replaces the choice, so on a tie the earlier entry of
        // UPGRADE_KINDS stays.
        if (!cheapest || Datas::GetCost(level) < Datas::GetCost(cheapest->LevelOf(player))) cheapest = kind;
    }
    return cheapest;
}

bool RewardedOfferRule::IsReady(std::string_view offer) {
    // Answered before the profile lookup, so this offer is ready even without a profile.
    if (offer == RewardedOffer::RESUME_COLLECT_X3) return true;
    const Model::Player* player = Profile();
    if (!player) return false;
    if (offer == RewardedOffer::COLLECT_X5)
        return AppUtil::IS_PLAYER_WON && EnoughRunsSince(Player::COLLECT_X5_TAKEN_AT_PLAY, *player);
    const UpgradeKind* kind = FreeUpgradeOffered(offer);
    return kind && FreeUpgradeFor(*player) == kind && EnoughRunsSince(Player::FREE_UPGRADE_TAKEN_AT_PLAY, *player);
}

void RewardedOfferRule::Taken(std::string_view offer) {
    const Model::Player* player = Profile();
    if (!player) return;
    // The resume offer and unknown names get no key, so nothing is recorded for them.
    const char* key = offer == RewardedOffer::COLLECT_X5     ? Player::COLLECT_X5_TAKEN_AT_PLAY
                      : FreeUpgradeOffered(offer) != nullptr ? Player::FREE_UPGRADE_TAKEN_AT_PLAY
                                                             : nullptr;
    if (key) EncryptedPlayerPrefs::SaveInt(key, player->PlayCount());
}

}  // namespace Vantrel::UI
