#pragma once
#include <cstdint>
#include <optional>

#include "game/util/CSVReader.h"

namespace Vantrel::Util::Parameter {

// The level formulas over the parameter table. The hit points, the offline reward and the
// income of a level past the table are those of its last row; a price is never held: a level
// past the table has none. A level that selects no row, a row
// without the column, or a cell that is not a number gives 0 (IsOverCost: false) and
// an error in the log naming the file, row and column.
class Datas {
public:
    // The table, read from the asset at the first formula call and kept for the process.
    static std::optional<ParameterList> csvDatas;

    static constexpr int COST_COLUMN = 1;
    static constexpr int HP_COLUMN = 3;
    static constexpr int OFFLINE_REWARD_COLUMN = 5;
    static constexpr int INCOME_COLUMN = 6;
    static constexpr int LAST_HP_LEVEL = 998;

    // What it costs to go from `level` to the next.
    static std::int32_t GetCost(int level);
    // With the player's money.
    static bool IsOverCost(int level);
    static bool IsOverCost(int level, std::int64_t money);
    // The hit points shown for `level`: those of the following row, the last at level 998.
    static std::int32_t GetHp(int level);
    // The hit points of the player's hit-point level.
    static std::int32_t GetHpRate();
    static std::int32_t GetHpRate(int levelHp);
    // Offline reward per minute at an earning level.
    static double GetOfflineReward(int level);
    // The same rate exactly, in hundredths of a coin, so a sum over minutes loses nothing to rounding.
    static std::int64_t GetOfflineRewardHundredths(int level);
    // What one coin of `stage` is worth at `level`: 1 on the level's own stage; a stage played
    // again later pays the later level's income (the income column) over its own, so the pay
    // keeps rising with the level. 1 when either income cannot be read.
    static double GetCoinValue(int level, int stage);

    // Forgets the table, so the next formula reads the asset again.
    static void Reset();
};

}  // namespace Vantrel::Util::Parameter
