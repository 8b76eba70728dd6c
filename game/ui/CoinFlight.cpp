#include "game/ui/CoinFlight.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Tween.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiRect.h"
#include "game/ui/NumberFormat.h"
#include "game/ui/ProfileAccess.h"

namespace Vantrel::UI {

void CoinFlight::Expect(std::int64_t amount) { expected = std::max<std::int64_t>(amount, 0); }

int CoinFlight::CoinsFor(std::int64_t amount) {
    if (amount <= 0) return 0;
    // One more coin for every tenfold of the reward.
    const int tens = static_cast<int>(std::log10(static_cast<double>(amount)));
    return std::clamp(MIN_COINS + 2 * tens, MIN_COINS, MAX_COINS);
}

void CoinFlight::OnStart() {
    const std::int64_t amount = expected;
    const int coins = CoinsFor(amount);
    expected = 0;
    if (coins <= 0 || !target) return;
    // Subscribed after the home screen's own label update, so a change of the money while
    // coins are in the air (a purchase) still shows without the coins not yet landed.
    if (Model::Player* player = CurrentPlayer(*this)) {
        inFlight = amount;
        player->ObservableMoney->Subscribe([this](std::int64_t) { ShowMoney(); }).AddTo(*this);
    }
    StartSequence(Fly(coins, amount));
}

void CoinFlight::OnDeactivate() {
    if (inFlight == 0) return;
    inFlight = 0;
    ShowMoney();
}

std::int64_t CoinFlight::ShownMoney() const {
    const Model::Player* player = CurrentPlayer(*this);
    if (!player) return 0;
    return std::max<std::int64_t>(player->Money() - inFlight, 0);
}

void CoinFlight::ShowMoney() {
    if (counter) counter->text = NumberFormat::Grouped(ShownMoney());
}

engine::Sequence CoinFlight::Fly(int coins, std::int64_t amount) {
    // Equal shares, the remainder spread over the first coins, so the shares add up exactly.
    const std::int64_t share = amount / coins;
    const std::int64_t remainder = amount % coins;
    for (int i = 0; i < coins; ++i) {
        StartSequence(LaunchCoin(share + (i < remainder ? 1 : 0)));
        co_await engine::Seconds(STAGGER);
    }
}

engine::Sequence CoinFlight::LaunchCoin(std::int64_t share) {
    engine::SceneObject& coin = engine::World::Current().CreateObject("FlyingCoin", &target->GetTransform());
    auto& rect = coin.AddComponent<engine::UiRect>();
    rect.sizeDelta = glm::vec2(COIN_SIZE);
    auto& image = coin.AddComponent<engine::Image>();
    image.sprite = coinSprite;
    image.raycastTarget = false;
    // From the middle of the screen, in the coin's own layout units.
    const engine::Transform* root = &target->GetTransform();
    while (root->GetParent()) root = root->GetParent();
    const glm::vec2 middle = engine::FrameOf(root->GetSceneObject()).ScreenRect().Center();
    const engine::UiFrame frame = engine::FrameOf(coin);
    const glm::vec2 from = (middle - frame.ScreenRect().Center()) / frame.toScreen.scale;
    engine::Transform& t = coin.GetTransform();
    t.SetLocalPosition({from.x, from.y, 0.0f});
    t.SetLocalScale(glm::vec3(1.4f));
    engine::Tween::MoveLocal(t, glm::vec3(0.0f), FLIGHT_TIME).SetEase(engine::Ease::InOutQuad).BindTo(coin);
    engine::Tween::Scale(t, glm::vec3(0.8f), FLIGHT_TIME).BindTo(coin);
    co_await engine::Seconds(FLIGHT_TIME);
    engine::Destroy(&coin);
    if (inFlight > 0) {
        inFlight -= share;
        ShowMoney();
    }
    if (!target) co_return;
    engine::Transform& counter = target->GetTransform();
    counter.SetLocalScale(glm::vec3(BUMP));
    engine::Tween::Scale(counter, glm::vec3(1.0f), STAGGER * 2.0f).BindTo(*target);
}

}  // namespace Vantrel::UI
