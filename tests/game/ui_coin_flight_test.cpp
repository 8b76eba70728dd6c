#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/ui/TextGraphic.h"
#include "game/ui/CoinFlight.h"
#include "tests/game/ui_fixture.h"

using Vantrel::Manager::DialogId;
using Vantrel::UI::CoinFlight;

namespace {

struct Reward {
    std::int64_t money;  // in the profile once the reward is paid
    std::int64_t paid;
};

// The number a label shows, its thousands commas left out.
std::int64_t Shown(const engine::Text& label) {
    std::string digits = label.text;
    std::erase(digits, ',');
    return std::stoll(digits);
}

// The home screen that opens after a collect, its money label, and every value it shows
// frame by frame while the coins fly in.
class CoinFlightTest : public UiFixture, public testing::WithParamInterface<Reward> {
protected:
    // Null when the home screen's money has no coin flight with a counter.
    const engine::Text* HomeScreenAfter(Reward reward) {
        AddRunController();
        player->SetMoney(reward.money);
        CoinFlight::Expect(reward.paid);
        engine::SceneObject* home = Show(DialogId::TopDialog);
        const auto* flight = home ? home->GetComponentInChildren<CoinFlight>() : nullptr;
        return flight ? flight->counter.Get() : nullptr;
    }

    std::vector<std::int64_t> WatchFor(const engine::Text& label, float seconds) {
        std::vector<std::int64_t> values;
        for (int frame = 0; frame < static_cast<int>(seconds * 60.0f); ++frame) {
            Frames(1);
            values.push_back(Shown(label));
            EXPECT_EQ(player->Money(), money) << "the flight changed the stored money at frame " << frame;
        }
        return values;
    }

    std::int64_t money = 0;
};

TEST_P(CoinFlightTest, TheCounterCountsUpWithTheLandingCoinsAndStopsAtTheMoney) {
    const Reward reward = GetParam();
    money = reward.money;
    const engine::Text* label = HomeScreenAfter(reward);
    ASSERT_NE(label, nullptr);
    const std::vector<std::int64_t> shown = WatchFor(*label, 3.0f);
    EXPECT_EQ(shown.front(), reward.money - reward.paid) << "before the first coin lands";
    EXPECT_TRUE(std::ranges::is_sorted(shown)) << "the counter only rises";
    EXPECT_LE(std::ranges::max(shown), reward.money);
    EXPECT_EQ(shown.back(), reward.money);
    std::vector<std::int64_t> steps = shown;
    steps.erase(std::unique(steps.begin(), steps.end()), steps.end());
    const auto coins = static_cast<std::size_t>(CoinFlight::CoinsFor(reward.paid));
    EXPECT_EQ(steps.size(), std::min<std::int64_t>(coins, reward.paid) + 1) << "one step for each coin with a share";
}

INSTANTIATE_TEST_SUITE_P(Rewards, CoinFlightTest,
                         testing::Values(Reward{500, 120}, Reward{60, 60}, Reward{2, 2},
                                         Reward{1'234'567'890, 987'654'321}));

class CoinFlightSpendTest : public CoinFlightTest {};

// A purchase while coins are still in the air: the counter never shows more than is left.
TEST_F(CoinFlightSpendTest, MoneySpentDuringTheFlightIsNeverShownBack) {
    money = 500;
    const engine::Text* label = HomeScreenAfter({500, 300});
    ASSERT_NE(label, nullptr);
    WatchFor(*label, 0.8f);
    money = 90;
    player->SetMoney(money);
    const std::vector<std::int64_t> shown = WatchFor(*label, 2.5f);
    EXPECT_LE(std::ranges::max(shown), money);
    EXPECT_EQ(shown.back(), money);
}

TEST_F(CoinFlightSpendTest, WithoutARewardTheMoneyShowsAtOnce) {
    money = 750;
    const engine::Text* label = HomeScreenAfter({750, 0});
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(WatchFor(*label, 0.1f).front(), 750);
}

}  // namespace
