#pragma once
#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/rx/ObservableProperty.h"
#include "engine/scene/Fields.h"

namespace Vantrel::Model {

// The player's profile. Every write is saved at once through the encrypted store;
// levels and money also tell their observable twins.
class Player : public engine::Component {
public:
    using IntProperty = engine::rx::ObservableProperty<std::int32_t>;
    using MoneyProperty = engine::rx::ObservableProperty<std::int64_t>;

    // The highest upgrade level: the parameter table prices levels 1 to 999.
    static constexpr std::int32_t MAX_LEVEL = 999;
    // Entries the rewarded offers keep beside the profile: the play count at the last take of a
    // free upgrade level and of a five-fold collect, read and written through the store.
    static constexpr const char* FREE_UPGRADE_TAKEN_AT_PLAY = "FREE_UPGRADE_TAKEN_AT_PLAY";
    static constexpr const char* COLLECT_X5_TAKEN_AT_PLAY = "COLLECT_X5_TAKEN_AT_PLAY";

    // The twins exist from construction because the setters use them without a null check. The
    // Player owns them, and they end with it.
    std::unique_ptr<IntProperty> ObservableLevelBall = std::make_unique<IntProperty>(1);
    std::unique_ptr<IntProperty> ObservableLevelPower = std::make_unique<IntProperty>(1);
    std::unique_ptr<IntProperty> ObservableLevelHp = std::make_unique<IntProperty>(1);
    std::unique_ptr<IntProperty> ObservableLevelSpeed = std::make_unique<IntProperty>(1);
    std::unique_ptr<IntProperty> ObservableLevelEarning = std::make_unique<IntProperty>(1);
    std::unique_ptr<MoneyProperty> ObservableMoney = std::make_unique<MoneyProperty>(0);

    // The getters return the field without touching the store, so they are cheap enough to call
    // every frame.
    std::int32_t LevelBall() const { return levelBall; }
    std::int32_t LevelPower() const { return levelPower; }
    std::int32_t LevelHp() const { return levelHp; }
    std::int32_t LevelSpeed() const { return levelSpeed; }
    std::int32_t LevelEarning() const { return levelEarning; }
    std::int64_t Money() const { return money; }
    std::int32_t PlayCount() const { return playCount; }
    std::int32_t LevelCount() const { return levelCount; }
    std::int32_t CurrentOwnDiskCount() const { return currentOwnDiskCount; }

    // Each call of a setter writes to the store, even when the value is unchanged, so a value that
    // changes many times a frame is better summed up first.
    void SetLevelBall(std::int32_t value);
    void SetLevelPower(std::int32_t value);
    void SetLevelHp(std::int32_t value);
    void SetLevelSpeed(std::int32_t value);
    void SetLevelEarning(std::int32_t value);
    void SetMoney(std::int64_t value);
    // This count and the two after it have no twin: code that needs to follow them has to ask
    // again.
    void SetPlayCount(std::int32_t value);
    void SetLevelCount(std::int32_t value);
    void SetCurrentOwnDiskCount(std::int32_t value);

    static void Fields(engine::FieldList<Player>&) {}

private:
    // Loads the profile from the store, each value through its setter.
    void OnCreate() override;

    // The levels and the two play counters start at 1, the same value that loading uses for an
    // absent key.
    std::int32_t levelBall = 1;
    std::int32_t levelPower = 1;
    std::int32_t levelHp = 1;
    std::int32_t levelSpeed = 1;
    std::int32_t levelEarning = 1;
    // 64 bits wide, unlike the levels, so money can pass the 2,147,483,647 limit of a 32-bit
    // value.
    std::int64_t money = 0;
    std::int32_t playCount = 1;
    std::int32_t levelCount = 1;
    std::int32_t currentOwnDiskCount = 0;
};

}  // namespace Vantrel::Model
