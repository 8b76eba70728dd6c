#include "game/model/Player.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "game/util/EncryptedPlayerPrefs.h"
#include "game/util/TextParse.h"

namespace Vantrel::Model {
namespace {
// Serves the values without a twin; the overload below is chosen when a twin is passed.
template <class V>
void Assign(V& field, V value, const char* key) {
    field = value;
    EncryptedPlayerPrefs::SaveString(key, std::to_string(field));
}

// The twin tells its subscribers before the save, so a subscriber that wrote the property
// again has that value saved.
template <class V, class Twin>
void Assign(V& field, V value, Twin& twin, const char* key) {
    // The field changes before the twin does, so a subscriber that asks the Player during the
    // notification reads the new value. Saving `field` instead of `value` matters too: if
    // SetMoney(50) leads a subscriber to call SetMoney(40), both saves write 40.
    field = value;
    twin.SetValue(value);
    EncryptedPlayerPrefs::SaveString(key, std::to_string(field));
}

// The saved number under `key`, or `fallback` when none is saved; a saved text that is not a
// whole number of V is one line of the log, naming the key, and reads as `fallback`.
template <class V>
V LoadWhole(const char* key, V fallback, std::optional<V> (*parse)(std::string_view)) {
    const std::string text = EncryptedPlayerPrefs::LoadString(key, "");
    // Nothing under the key as text: unsaved, or a plain number an older build wrote.
    if (text.empty()) return EncryptedPlayerPrefs::LoadInt(key, static_cast<int>(fallback));
    if (std::optional<V> value = parse(text)) return *value;
    engine::Log::Error("saved " + std::string(key) + " \"" + text + "\" is not a whole number; reading it as " +
                       std::to_string(fallback));
    return fallback;
}

// A saved value outside what the game can play with (a tampered or broken save) is moved to
// the nearest value it can.
template <class V>
V Clamped(V value, V lowest, V highest, const char* key) {
    // A saved level of 1200 becomes 999 and one of -5 becomes 1. std::clamp needs `lowest` to be
    // no greater than `highest`.
    const V clamped = std::clamp(value, lowest, highest);
    if (clamped != value)
        engine::Log::Error("saved " + std::string(key) + " " + std::to_string(value) + " is outside " +
                           std::to_string(lowest) + " to " + std::to_string(highest) + "; using " +
                           std::to_string(clamped));
    return clamped;
}

std::int32_t LoadLevel(const char* key) {
    return Clamped(LoadWhole<std::int32_t>(key, 1, Util::TextParse::Int32), 1, Player::MAX_LEVEL, key);
}

std::int32_t LoadCount(const char* key) {
    return Clamped(LoadWhole<std::int32_t>(key, 1, Util::TextParse::Int32), 1, std::numeric_limits<std::int32_t>::max(),
                   key);
}
}  // namespace

void Player::SetLevelBall(std::int32_t value) { Assign(levelBall, value, *ObservableLevelBall, "BALL_LEVEL"); }
void Player::SetLevelPower(std::int32_t value) { Assign(levelPower, value, *ObservableLevelPower, "POWER_LEVEL"); }
void Player::SetLevelHp(std::int32_t value) { Assign(levelHp, value, *ObservableLevelHp, "HP_LEVEL"); }
void Player::SetLevelSpeed(std::int32_t value) { Assign(levelSpeed, value, *ObservableLevelSpeed, "SPEED_LEVEL"); }
void Player::SetLevelEarning(std::int32_t value) {
    Assign(levelEarning, value, *ObservableLevelEarning, "EARNING_LEVEL");
}
// Like the other setters, this takes the value as given; the range check happens on loading, so
// callers keep the amount at 0 or above.
void Player::SetMoney(std::int64_t value) { Assign(money, value, *ObservableMoney, "CURRENT_MONEY"); }
void Player::SetPlayCount(std::int32_t value) { Assign(playCount, value, "PLAY_COUNT"); }
void Player::SetLevelCount(std::int32_t value) { Assign(levelCount, value, "LEVEL_COUNT"); }
void Player::SetCurrentOwnDiskCount(std::int32_t value) {
    Assign(currentOwnDiskCount, value, "CURRENT_OWN_DISK_COUNT");
}

void Player::OnCreate() {
    SetMoney(Clamped<std::int64_t>(LoadWhole<std::int64_t>("CURRENT_MONEY", 0, Util::TextParse::Int64), 0,
                                   std::numeric_limits<std::int64_t>::max(), "CURRENT_MONEY"));
    SetPlayCount(LoadCount("PLAY_COUNT"));
    SetLevelCount(LoadCount("LEVEL_COUNT"));
    SetLevelBall(LoadLevel("BALL_LEVEL"));
    SetLevelPower(LoadLevel("POWER_LEVEL"));
    SetLevelHp(LoadLevel("HP_LEVEL"));
    SetLevelSpeed(LoadLevel("SPEED_LEVEL"));
    SetLevelEarning(LoadLevel("EARNING_LEVEL"));
    // Fresh twins holding the loaded values; the hit-point twin stays as it is.
    ObservableMoney = std::make_unique<MoneyProperty>(money);
    ObservableLevelPower = std::make_unique<IntProperty>(levelPower);
    ObservableLevelBall = std::make_unique<IntProperty>(levelBall);
    ObservableLevelSpeed = std::make_unique<IntProperty>(levelSpeed);
    ObservableLevelEarning = std::make_unique<IntProperty>(levelEarning);
}

}  // namespace Vantrel::Model
