#pragma once
#include <functional>
#include <string_view>

namespace Vantrel::UI::RewardedOffer {

// The game's offers, by the names the offer service knows them.
inline constexpr std::string_view FREE_POWER = "FreeUpgradePower";
inline constexpr std::string_view FREE_SPEED = "FreeUpgradeSpeed";
inline constexpr std::string_view FREE_EARNING = "FreeUpgradeEarning";
inline constexpr std::string_view COLLECT_X5 = "CollectFiveTimes";
inline constexpr std::string_view RESUME_COLLECT_X3 = "ResumeCollectThreeTimes";

bool IsReady(std::string_view offer);
// Asks the offer service for `offer` and runs `reward` only when it is granted. Every reward
// the game grants for an offer passes here, so what a grant sounds or looks like goes here too.
void Request(std::string_view offer, std::function<void()> reward);

}  // namespace Vantrel::UI::RewardedOffer
