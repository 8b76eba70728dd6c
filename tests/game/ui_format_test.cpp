/*
 * Checks the text and looks that UI labels and paid buttons are given: number formats, the
 * earned-coin mark, upgrade looks by level, and label alpha. Most tests walk a table of inputs and
 * expected results, and only the alpha test needs a world, since a Text lives on a scene object.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "engine/core/World.h"
#include "engine/ui/TextGraphic.h"
#include "game/ui/EarnedCoin.h"
#include "game/ui/NumberFormat.h"
#include "game/ui/UpgradeKind.h"
#include "game/util/TextEx.h"

using namespace Vantrel::UI;

// The smallest 64-bit value has no positive counterpart, so code that formats by negating first
// would overflow on it. The sign must not count as a digit either: -1200 gives "-1,200".
TEST(UiNumberFormat, GroupsWholeNumbersWithCommas) {
    const struct {
        std::int64_t value;
        const char* shown;
    } cases[] = {
        {0, "0"},
        {999, "999"},
        {1000, "1,000"},
        {1800, "1,800"},
        {1234567, "1,234,567"},
        {-1200, "-1,200"},
        {std::numeric_limits<std::int64_t>::min(), "-9,223,372,036,854,775,808"},
    };
    for (const auto& test : cases) EXPECT_EQ(NumberFormat::Grouped(test.value), test.shown) << test.value;
}

// 0.1 + 0.2 is stored as slightly more than 0.3, so the format has to round away the last binary
// digits. 1e16 is large enough to switch to the exponent form.
TEST(UiNumberFormat, GeneralFormatDropsTrailingZerosAndNeverGroups) {
    const struct {
        double value;
        const char* shown;
    } cases[] = {
        {1.0, "1"}, {2.5, "2.5"}, {995.3, "995.3"}, {12345.6, "12345.6"}, {0.1 + 0.2, "0.3"}, {1e16, "1E+16"},
    };
    for (const auto& test : cases) EXPECT_EQ(NumberFormat::General(test.value), test.shown) << test.value;
}

TEST(UiEarnedCoin, EveryMarkTakesTheGroupedAmount) {
    EXPECT_EQ(WithEarnedCoin("{earned-coin}", 1800), "1,800");
    // Each occurrence of the mark is replaced, not just the first; text without a mark comes back
    // unchanged.
    EXPECT_EQ(WithEarnedCoin("You earned {earned-coin}\n({earned-coin})", 50), "You earned 50\n(50)");
    EXPECT_EQ(WithEarnedCoin("COLLECT", 50), "COLLECT");
}

// Which look a paid button takes, and whether it has reached the top, at the edges of its levels.
TEST(UiUpgradeKind, LooksAtTheBounds) {
    // The power upgrade tops out at 18, the other two at 999. At the top the level outweighs
    // `affordable`: power takes its own maximum look, while speed and earning take the
    // not-affordable one.
    const struct {
        const char* name;
        const UpgradeKind& kind;
        std::int32_t level;
        bool affordable;
        const UpgradeLook* look;
        bool atTop;
    } cases[] = {
        {"PowerAffordable", POWER_UPGRADE, 17, true, &AFFORDABLE_LOOK, false},
        {"PowerShort", POWER_UPGRADE, 17, false, &NOT_AFFORDABLE_LOOK, false},
        {"PowerAtTheTop", POWER_UPGRADE, 18, true, &MAX_LEVEL_LOOK, true},
        {"PowerPastTheTop", POWER_UPGRADE, 19, true, &MAX_LEVEL_LOOK, true},
        {"SpeedLastSale", SPEED_UPGRADE, 998, true, &AFFORDABLE_LOOK, false},
        {"SpeedAtTheTop", SPEED_UPGRADE, 999, true, &NOT_AFFORDABLE_LOOK, true},
        {"EarningAtTheTop", EARNING_UPGRADE, 999, true, &NOT_AFFORDABLE_LOOK, true},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        // Compares addresses, so LookFor must return a reference to one of the shared look
        // objects, not to an equal copy.
        EXPECT_EQ(&test.kind.LookFor(test.level, test.affordable), test.look);
        EXPECT_EQ(test.kind.IsAtTop(test.level), test.atTop);
    }
    EXPECT_TRUE(MAX_LEVEL_LOOK.showsMaxLevel);
    EXPECT_FLOAT_EQ(MAX_LEVEL_LOOK.textCostAlpha, 0.8f);
    EXPECT_FLOAT_EQ(NOT_AFFORDABLE_LOOK.textCostAlpha, 0.6f);
}

TEST(UiTextEx, SetTextAlphaKeepsTheColour) {
    engine::World world;
    auto& text = world.CreateObject("Label").AddComponent<engine::Text>();
    text.color = {1.0f, 1.0f, 1.0f, 1.0f};
    Vantrel::Util::TextEx::SetTextAlpha(text, 0.6f);
    EXPECT_EQ(text.color, glm::vec4(1.0f, 1.0f, 1.0f, 0.6f));
    // Four different channel values would reveal a channel that was swapped or overwritten, which
    // the white label above could not.
    text.color = {0.2f, 0.4f, 0.8f, 0.6f};
    Vantrel::Util::TextEx::SetTextAlpha(text, 1.0f);
    EXPECT_EQ(text.color, glm::vec4(0.2f, 0.4f, 0.8f, 1.0f));
}
