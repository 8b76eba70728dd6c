#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "tests/game/autoplay_fixture.h"

namespace {

// The price curve as a player lives it: collect x1 after every run and buy the cheapest
// affordable upgrade on every home screen, through sixty levels.
using EconomyTest = AutoplayFixture;

TEST_F(EconomyTest, ACheapestBuyerBuysEveryOneToTwoWinsAndNeverWaitsMoreThanThree) {
    const Outcome outcome = Autoplay({"--levels", "1-60", "--collect", "x1", "--buy", "cheapest", "--seed", "1"});
    ASSERT_EQ(outcome.exitCode, 0) << outcome.err;
    const auto lines = RunLines(outcome.out);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(Number(lines.back(), "level"), 60) << "the bot reaches level 60";

    int wins = 0, purchases = 0, winsSincePurchase = 0, longestWait = 0;
    std::vector<long> paidOnWins;
    for (const RunLine& run : lines) {
        if (const long bought = Number(run, "bought"); bought > 0) {
            purchases += static_cast<int>(bought);
            winsSincePurchase = 0;
        }
        if (run.at("result") == "won") {
            ++wins;
            longestWait = std::max(longestWait, ++winsSincePurchase);
            paidOnWins.push_back(Number(run, "paid"));
        }
    }
    ASSERT_GT(purchases, 0);
    const double winsPerPurchase = static_cast<double>(wins) / purchases;
    EXPECT_GE(winsPerPurchase, 1.0);
    EXPECT_LE(winsPerPurchase, 2.0);
    EXPECT_LE(longestWait, 3) << "wins in a row without a purchase";

    // Beyond the thirteen stages the pay goes on rising with the level.
    auto meanPaid = [&](std::size_t from, std::size_t to) {
        double sum = 0;
        for (std::size_t i = from; i < to; ++i) sum += paidOnWins[i];
        return sum / static_cast<double>(to - from);
    };
    ASSERT_GE(paidOnWins.size(), 60u);
    EXPECT_GT(meanPaid(50, 60), 1.5 * meanPaid(10, 20));
}

}  // namespace
