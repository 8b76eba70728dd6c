#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Sequence.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TextGraphic.h"

namespace Vantrel::UI {

// The coins of a collected reward fly from the middle of the home screen into the money
// counter, one after another; the counter bumps as each arrives and counts up by its share,
// so it reaches the money just as the last coin lands. Sits on the counter. Only the shown
// number waits for the coins: the profile already holds the reward.
class CoinFlight : public engine::Component {
public:
    static constexpr int MIN_COINS = 4;
    static constexpr int MAX_COINS = 14;
    static constexpr float FLIGHT_TIME = 0.7f;
    static constexpr float STAGGER = 0.07f;
    static constexpr float COIN_SIZE = 96.0f;  // layout units
    static constexpr float BUMP = 1.12f;

    engine::Ref<engine::SceneObject> target;  // the counter's coin icon, where the coins land
    engine::Ref<engine::Text> counter;        // the money label that counts up
    engine::SpriteRef coinSprite;

    // A reward of `amount` was paid: the next home screen shows its coins arriving.
    static void Expect(std::int64_t amount);
    // The coins the next home screen will fly in for `amount`.
    static int CoinsFor(std::int64_t amount);

    static void Fields(engine::FieldList<CoinFlight>& f) {
        f.Add("target", &CoinFlight::target);
        f.Add("counter", &CoinFlight::counter);
        f.Add("coinSprite", &CoinFlight::coinSprite);
    }

private:
    // What the counter shows: the money less the part of the reward still in the air.
    std::int64_t ShownMoney() const;
    void OnStart() override;
    // Coins cut short by the screen going away count at once.
    void OnDeactivate() override;
    void ShowMoney();
    engine::Sequence Fly(int coins, std::int64_t amount);
    engine::Sequence LaunchCoin(std::int64_t share);

    static inline std::int64_t expected = 0;
    std::int64_t inFlight = 0;
};

}  // namespace Vantrel::UI
