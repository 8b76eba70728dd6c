#include "game/model/Player.h"

#include <charconv>
#include <string>

#include "engine/core/Log.h"
#include "game/util/EncryptedPlayerPrefs.h"

namespace Vantrel::Model {
namespace {
// Saved after the twin has told its subscribers, so a subscriber that wrote the
// property again has that value saved.
template <class V>
void Store(const V& field, const char* key) {
    EncryptedPlayerPrefs::SaveString(key, std::to_string(field));
}

std::int64_t ParseMoney(const std::string& text) {
    std::int64_t value = 0;
    const char* begin = text.data();
    const char* end = text.data() + text.size();
    while (begin < end && (*begin == ' ' || *begin == '\t')) ++begin;
    while (end > begin && (end[-1] == ' ' || end[-1] == '\t' || end[-1] == '\r' || end[-1] == '\n')) --end;
    if (begin < end && *begin == '+') ++begin;
    auto [rest, error] = std::from_chars(begin, end, value);
    if (error != std::errc() || rest != end) {
        engine::Log::Error("saved money \"" + text + "\" is not a whole number; reading it as 0");
        return 0;
    }
    return value;
}
}  // namespace

void Player::SetLevelBall(std::int32_t value) {
    levelBall = value;
    ObservableLevelBall->SetValue(value);
    Store(levelBall, "BALL_LEVEL");
}

void Player::SetLevelPower(std::int32_t value) {
    levelPower = value;
    ObservableLevelPower->SetValue(value);
    Store(levelPower, "POWER_LEVEL");
}

void Player::SetLevelHp(std::int32_t value) {
    levelHp = value;
    ObservableLevelHp->SetValue(value);
    Store(levelHp, "HP_LEVEL");
}

void Player::SetLevelSpeed(std::int32_t value) {
    levelSpeed = value;
    ObservableLevelSpeed->SetValue(value);
    Store(levelSpeed, "SPEED_LEVEL");
}

void Player::SetLevelEarning(std::int32_t value) {
    levelEarning = value;
    ObservableLevelEarning->SetValue(value);
    Store(levelEarning, "EARNING_LEVEL");
}

void Player::SetMoney(std::int64_t value) {
    money = value;
    ObservableMoney->SetValue(value);
    Store(money, "CURRENT_MONEY");
}

void Player::SetPlayCount(std::int32_t value) {
    playCount = value;
    Store(playCount, "PLAY_COUNT");
}

void Player::SetLevelCount(std::int32_t value) {
    levelCount = value;
    Store(levelCount, "LEVEL_COUNT");
}

void Player::SetCurrentOwnDiskCount(std::int32_t value) {
    currentOwnDiskCount = value;
    Store(currentOwnDiskCount, "CURRENT_OWN_DISK_COUNT");
}

void Player::OnCreate() {
    SetMoney(ParseMoney(EncryptedPlayerPrefs::LoadString("CURRENT_MONEY", "0")));
    SetPlayCount(EncryptedPlayerPrefs::LoadInt("PLAY_COUNT", 1));
    SetLevelCount(EncryptedPlayerPrefs::LoadInt("LEVEL_COUNT", 1));
    SetLevelBall(EncryptedPlayerPrefs::LoadInt("BALL_LEVEL", 1));
    SetLevelPower(EncryptedPlayerPrefs::LoadInt("POWER_LEVEL", 1));
    SetLevelHp(EncryptedPlayerPrefs::LoadInt("HP_LEVEL", 1));
    SetLevelSpeed(EncryptedPlayerPrefs::LoadInt("SPEED_LEVEL", 1));
    SetLevelEarning(EncryptedPlayerPrefs::LoadInt("EARNING_LEVEL", 1));
    // Fresh twins holding the loaded values; the hit-point twin stays as it is.
    ObservableMoney = std::make_unique<MoneyProperty>(money);
    ObservableLevelPower = std::make_unique<IntProperty>(levelPower);
    ObservableLevelBall = std::make_unique<IntProperty>(levelBall);
    ObservableLevelSpeed = std::make_unique<IntProperty>(levelSpeed);
    ObservableLevelEarning = std::make_unique<IntProperty>(levelEarning);
}

}  // namespace Vantrel::Model
