/*
 * Checks the lookups of prices, hit points, offline rewards and coin values by level, on a small
 * table with unreadable cells and on the shipped one. The table is static state that loads at the
 * first lookup and stays until Reset, so a change of the asset folder has to be followed by a
 * cache clear and a Reset. The base fixture does this and collects the logged errors, which tell a
 * zero that was read from one that stands for an unreadable cell.
 */
#include "game/util/Datas.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/scene/Resources.h"

namespace {

using Vantrel::Util::Parameter::Datas;

class DatasTest : public testing::Test {
protected:
    void SetUp() override {
        assets = engine::Paths::AssetsFolder();
        // The sink captures this fixture, so TearDown has to remove it before the fixture is
        // destroyed.
        engine::Log::SetSink([this](engine::Log::Level level, std::string_view line) {
            if (level == engine::Log::Level::Error) errors.emplace_back(line);
        });
    }
    void TearDown() override {
        UseAssets(assets);
        engine::Log::SetSink(nullptr);
    }
    static void UseAssets(const std::filesystem::path& folder) {
        engine::Paths::SetAssetsFolder(folder);
        engine::Resources::ClearCache();
        // Drops the table already parsed; without this the lookups would go on answering from the
        // previous folder.
        Datas::Reset();
    }
    static void UseSmallTable() { UseAssets(std::filesystem::path(GATEFALL_FIXTURES_DIR) / "datas_small"); }

    std::filesystem::path assets;
    std::vector<std::string> errors;
};

TEST_F(DatasTest, FormulasReadTheirCellByLevel) {
    UseSmallTable();
    EXPECT_EQ(Datas::GetCost(1), 1000);  // "1,000" in the second line
    EXPECT_EQ(Datas::GetCost(2), 1500);
    EXPECT_EQ(Datas::GetCost(5), 50);
    // GetHp reads one row further than its level: level 0 takes column 3 of row 1, which holds 3.
    EXPECT_EQ(Datas::GetHp(0), 3);
    EXPECT_EQ(Datas::GetHp(1), 20);  // the following row's hit points
    EXPECT_EQ(Datas::GetHp(3), 40);
    EXPECT_EQ(Datas::GetHpRate(2), Datas::GetHp(2));
    EXPECT_DOUBLE_EQ(Datas::GetOfflineReward(1), 0.5);
    EXPECT_DOUBLE_EQ(Datas::GetOfflineReward(3), 7.25);  // blanks around the number
    EXPECT_TRUE(errors.empty());
}

TEST_F(DatasTest, IsOverCostComparesMoneyWithThePrice) {
    UseSmallTable();
    struct Case {
        int level;
        std::int64_t money;
        bool over;
    };
    // Money equal to the price is enough: 1500 buys at level 2, while level 3 refuses 1500 and
    // accepts 1501. The last case passes an amount that does not fit in 32 bits.
    const Case cases[] = {
        {2, 1500, true}, {3, 1500, false}, {3, 1501, true}, {1, 999, false}, {2, 5'000'000'000, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        EXPECT_EQ(Datas::IsOverCost(c.level, c.money), c.over);
    }
}

TEST_F(DatasTest, UnreadableCellGivesZeroAndNamesFileRowAndColumn) {
    UseSmallTable();
    struct Case {
        const char* name;
        double (*formula)();
        const char* row;
        const char* column;
    };
    // The blank after the row number keeps "row 4 " from matching row 40. Level 4's hit points are
    // reported for row 5, since GetHp reads the next row and that one has just two cells. Level
    // 5000 is first limited to row 999, which the small table lacks.
    const Case cases[] = {
        {"price not a number", [] { return double(Datas::GetCost(4)); }, "row 4 ", "column 1"},
        {"header row", [] { return double(Datas::GetCost(0)); }, "row 0 ", "column 1"},
        {"no such row", [] { return double(Datas::GetCost(6)); }, "row 6 ", "column 1"},
        {"negative level", [] { return double(Datas::GetCost(-1)); }, "row -1 ", "column 1"},
        {"short row", [] { return double(Datas::GetHp(4)); }, "row 5 ", "column 3"},
        {"hp beyond the table", [] { return double(Datas::GetHp(5000)); }, "row 999 ", "column 3"},
        {"reward not a number", [] { return Datas::GetOfflineReward(4); }, "row 4 ", "column 5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        errors.clear();
        EXPECT_EQ(c.formula(), 0.0);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find("parameter.csv"), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find(c.row), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find(c.column), std::string::npos) << errors[0];
    }
}

TEST_F(DatasTest, LevelWithoutAReadablePriceIsNeverAffordable) {
    UseSmallTable();
    // An unreadable price reads as 0, and comparing 1,000,000 with 0 alone would allow the
    // purchase, so such a level has to be refused separately.
    EXPECT_FALSE(Datas::IsOverCost(4, 1'000'000));
    EXPECT_FALSE(Datas::IsOverCost(6, 1'000'000));
}

TEST_F(DatasTest, TableIsLoadedOnceAndKept) {
    UseSmallTable();
    EXPECT_FALSE(Datas::csvDatas.has_value());
    EXPECT_EQ(Datas::GetCost(2), 1500);
    ASSERT_TRUE(Datas::csvDatas.has_value());

    // Once the table is held, neither the folder nor the cache matters, and 1500 still comes back.
    // After Reset the same lookup loads from the missing folder and gives 0.
    engine::Paths::SetAssetsFolder(std::filesystem::path(testing::TempDir()) / "no_such_assets");
    engine::Resources::ClearCache();
    EXPECT_EQ(Datas::GetCost(2), 1500);

    Datas::Reset();
    EXPECT_EQ(Datas::GetCost(2), 0);
}

// The shipped table.
class DatasShippedTableTest : public DatasTest {
protected:
    void SetUp() override {
        // The base SetUp has to run first: it saves the folder that TearDown restores, which must
        // happen before UseAssets changes it.
        DatasTest::SetUp();
        UseAssets(std::filesystem::path(GATEFALL_ASSETS_DIR));
    }
    static constexpr int LAST_LEVEL = 999;
};

TEST_F(DatasShippedTableTest, EveryLevelTheGameReadsHasItsCells) {
    for (int level = 1; level <= LAST_LEVEL; ++level) {
        Datas::GetCost(level);
        Datas::GetHp(level);
        Datas::GetOfflineReward(level);
    }
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(errors.empty()) << errors.front();
    // Levels 998, 999 and 5000 end at the same row 999: the first through the one-row offset, the
    // others through the limit.
    EXPECT_EQ(Datas::GetHp(998), Datas::GetHp(999));
    EXPECT_EQ(Datas::GetHp(5000), Datas::GetHp(999));
    EXPECT_EQ(Datas::GetHp(999), std::stoi((*Datas::csvDatas)[999][3]));
}

TEST_F(DatasShippedTableTest, FirstUpgradeIsAffordableAfterOneOrTwoWins) {
    constexpr int MONEY_OF_AN_EARLY_WIN = 45;
    EXPECT_FALSE(Datas::IsOverCost(1, 0));
    EXPECT_TRUE(Datas::IsOverCost(1, 2 * MONEY_OF_AN_EARLY_WIN));
}

TEST_F(DatasShippedTableTest, ValuesGrowSmoothlyWithTheLevel) {
    for (int level = 2; level <= LAST_LEVEL; ++level) {
        SCOPED_TRACE(level);
        EXPECT_GT(Datas::GetCost(level), Datas::GetCost(level - 1));
        // A price may rise by at most 60 percent per level, so 100 may be followed by 160 but not
        // by 161.
        EXPECT_LE(Datas::GetCost(level), Datas::GetCost(level - 1) * 1.6);
        // Above LAST_HP_LEVEL the hit points stay at the last row's value, so a strict rise cannot
        // be asked for there.
        if (level <= Datas::LAST_HP_LEVEL) {
            EXPECT_GT(Datas::GetHp(level), Datas::GetHp(level - 1));
        }
        EXPECT_GT(Datas::GetOfflineReward(level), Datas::GetOfflineReward(level - 1));
    }
    EXPECT_GT(Datas::GetOfflineReward(1), 0.0);
}

TEST_F(DatasTest, ARepeatedStagesCoinsAreWorthTheLaterLevelsIncome) {
    UseAssets(assets);
    // A coin is worth the level's income over the stage's. With incomes of 60 + 15 * (n - 1),
    // level 40 on stage 7 gives 645 / 150 = 4.3. The table has to be selected before this array is
    // built, because one case calls GetCoinValue itself.
    const struct {
        int level, stage;
        double value;
    } cases[] = {
        {1, 1, 1.0},
        {13, 13, 1.0},
        {14, 1, Datas::GetCoinValue(14, 14) * (60.0 + 15 * 13) / 60.0},
        {40, 7, (60.0 + 15 * 39) / (60.0 + 15 * 6)},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(Datas::GetCoinValue(c.level, c.stage), c.value) << c.level << " " << c.stage;
    EXPECT_GT(Datas::GetCoinValue(60, 13), Datas::GetCoinValue(30, 13)) << "the pay rises with the level";
    EXPECT_TRUE(errors.empty());

    errors.clear();
    const int lastRow = static_cast<int>(Datas::csvDatas->size()) - 1;
    const double atTheLastRow = Datas::GetCoinValue(lastRow, 7);
    // Levels past the last row are held at it. The largest int is among them because adding 1 to
    // it would overflow.
    for (int level : {lastRow + 1, lastRow + 2, 5000, std::numeric_limits<int>::max()})
        EXPECT_DOUBLE_EQ(Datas::GetCoinValue(level, 7), atTheLastRow) << level;
    EXPECT_DOUBLE_EQ(Datas::GetOfflineReward(lastRow + 1), Datas::GetOfflineReward(lastRow));
    EXPECT_TRUE(errors.empty()) << errors.front();

    UseSmallTable();  // no income column
    // Without an income column the value falls back to 1, and the failed read is still logged.
    EXPECT_DOUBLE_EQ(Datas::GetCoinValue(2, 1), 1.0);
    EXPECT_FALSE(errors.empty());
}

}  // namespace
