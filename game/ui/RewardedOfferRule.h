#pragma once
#include <string_view>

#include "engine/services/RewardedOffers.h"
#include "game/model/Player.h"
#include "game/ui/UpgradeKind.h"

namespace Vantrel::UI {

// When the game's offers are ready where nothing has to be watched first (the desktop):
// - one free level of the upgrade the player cannot afford next (the cheapest one out of
//   reach), once RUNS_BETWEEN_OFFERS runs have been played since the last free level was taken;
// - five times a won run's money, once RUNS_BETWEEN_OFFERS runs have been played since the last
//   time it was taken;
// - three times the offline reward, whenever the resume dialog offers it.
// The play count at the last take of each is kept in the profile (Model::Player's
// FREE_UPGRADE_TAKEN_AT_PLAY and COLLECT_X5_TAKEN_AT_PLAY), so a restart changes nothing.
class RewardedOfferRule final : public engine::RewardedOfferRule {
public:
    static constexpr int RUNS_BETWEEN_OFFERS = 3;

    bool IsReady(std::string_view offer) override;
    void Taken(std::string_view offer) override;

    // The one upgrade a free level is offered for; null when the player can afford every
    // upgrade below its top.
    static const UpgradeKind* FreeUpgradeFor(const Model::Player& player);
};

}  // namespace Vantrel::UI
