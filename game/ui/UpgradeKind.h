#pragma once
#include <cstdint>
#include <memory>
#include <string_view>

#include "game/model/Player.h"
#include "game/ui/RewardedOffer.h"
#include "game/ui/UpgradeLook.h"

namespace Vantrel::UI {

// One of the three things the home screen sells: which level of the profile it raises,
// how far money can raise it and how its button looks up there.
struct UpgradeKind {
    std::int32_t (Model::Player::*level)() const;
    void (Model::Player::*setLevel)(std::int32_t);
    std::unique_ptr<Model::Player::IntProperty> Model::Player::*observableLevel;
    // The highest level money can buy; a button at it or above refuses to sell.
    std::int32_t topLevel;
    const UpgradeLook* topLook;
    const char* particleName;
    // The offer of one level for free.
    std::string_view freeOffer;

    std::int32_t LevelOf(const Model::Player& player) const { return (player.*level)(); }
    void SetLevel(Model::Player& player, std::int32_t value) const { (player.*setLevel)(value); }
    const Model::Player::IntProperty& ObservableLevel(const Model::Player& player) const {
        return *(player.*observableLevel);
    }

    bool IsAtTop(std::int32_t current) const { return current >= topLevel; }
    // `affordable` only counts below the top level.
    const UpgradeLook& LookFor(std::int32_t current, bool affordable) const {
        if (IsAtTop(current)) return *topLook;
        return affordable ? AFFORDABLE_LOOK : NOT_AFFORDABLE_LOOK;
    }
};

inline constexpr UpgradeKind POWER_UPGRADE{&Model::Player::LevelPower,
                                           &Model::Player::SetLevelPower,
                                           &Model::Player::ObservableLevelPower,
                                           18,
                                           &MAX_LEVEL_LOOK,
                                           "particle_button_power",
                                           RewardedOffer::FREE_POWER};
inline constexpr UpgradeKind SPEED_UPGRADE{
    &Model::Player::LevelHp, &Model::Player::SetLevelHp, &Model::Player::ObservableLevelHp, 999,
    &NOT_AFFORDABLE_LOOK,    "particle_button_speed",    RewardedOffer::FREE_SPEED};
inline constexpr UpgradeKind EARNING_UPGRADE{&Model::Player::LevelEarning,
                                             &Model::Player::SetLevelEarning,
                                             &Model::Player::ObservableLevelEarning,
                                             999,
                                             &NOT_AFFORDABLE_LOOK,
                                             "particle_button_earnings",
                                             RewardedOffer::FREE_EARNING};

inline constexpr const UpgradeKind* UPGRADE_KINDS[] = {&POWER_UPGRADE, &SPEED_UPGRADE, &EARNING_UPGRADE};

// The free companions raise any of the three up to this level.
inline constexpr std::int32_t FREE_UPGRADE_TOP_LEVEL = 999;

}  // namespace Vantrel::UI
