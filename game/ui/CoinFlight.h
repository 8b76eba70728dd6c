#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Sequence.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Sprite.h"

namespace Vantrel::UI {

// The coins of a collected reward fly from the middle of the home screen into the money
// counter, one after another, and the counter bumps as each arrives. Sits on the counter.
class CoinFlight : public engine::Component {
public:
    static constexpr int MIN_COINS = 4;
    static constexpr int MAX_COINS = 14;
    static constexpr float FLIGHT_TIME = 0.7f;
    static constexpr float STAGGER = 0.07f;
    static constexpr float COIN_SIZE = 96.0f;  // layout units
    static constexpr float BUMP = 1.12f;

    engine::Ref<engine::SceneObject> target;  // the counter's coin icon, where the coins land
    engine::SpriteRef coinSprite;

    // A reward of `amount` was paid: the next home screen shows its coins arriving.
    static void Expect(std::int64_t amount);
    // The coins the next home screen will fly in for `amount`.
    static int CoinsFor(std::int64_t amount);

    static void Fields(engine::FieldList<CoinFlight>& f) {
        f.Add("target", &CoinFlight::target);
        f.Add("coinSprite", &CoinFlight::coinSprite);
    }

private:
    void OnStart() override;
    engine::Sequence Fly(int coins);
    engine::Sequence LaunchCoin();

    static inline std::int64_t expected = 0;
};

}  // namespace Vantrel::UI
