/*
 * Answers level questions (prices, hit points, offline reward, coin worth) by reading single cells
 * of the parameter table. Each lookup goes through ReadCell, which takes the table from Table(),
 * checks the row, the column and the text in that order, and logs the first problem it meets. The
 * public formulas then turn a missing value into 0, false or a ratio of 1. The overloads that take
 * no money or level use the player of PlayerDataManager, so its instance must exist before they
 * are called.
 */
#include "game/util/Datas.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/core/Log.h"
#include "engine/scene/Resources.h"
#include "game/manager/PlayerDataManager.h"
#include "game/util/TextParse.h"

namespace Vantrel::Util::Parameter {
namespace {

void ReportBadCell(int row, int column, const std::string& problem) {
    std::optional<std::filesystem::path> located = engine::Resources::Locate(CSVReader::PARAMETER_PATH);
    std::string file = located ? located->string() : CSVReader::PARAMETER_PATH;
    engine::Log::Error(file + " row " + std::to_string(row) + " column " + std::to_string(column) + ": " + problem);
}

// An empty table still fills csvDatas, so a failed load is not repeated until Reset. The reference
// holds only until csvDatas is reset or replaced.
const ParameterList& Table() {
    if (!Datas::csvDatas) Datas::csvDatas = CSVReader::LoadParameterList();
    return *Datas::csvDatas;
}

// A player who plays on past the table's levels earns as at its last one.
int HeldAtLastRow(int level) {
    // Row 0 is the header, so a table of 1000 rows ends at level 999 and level 1200 reads row 999.
    // With no row below the header the level passes unchanged and ReadCell reports it.
    const int lastRow = static_cast<int>(std::min<std::size_t>(Table().size(), INT32_MAX)) - 1;
    return lastRow >= 1 ? std::min(level, lastRow) : level;
}

template <typename Number>
std::optional<Number> ReadCell(int row, int column, std::optional<Number> (*parse)(std::string_view),
                               const char* expected) {
    const ParameterList& rows = Table();
    // The sign is tested first, because a negative row cast to size_t would become a huge index.
    if (row < 0 || static_cast<std::size_t>(row) >= rows.size()) {
        ReportBadCell(row, column, "no such row (the table has " + std::to_string(rows.size()) + ")");
        return std::nullopt;
    }
    const ParameterRow& fields = rows[static_cast<std::size_t>(row)];
    if (static_cast<std::size_t>(column) >= fields.size()) {
        ReportBadCell(row, column, "the row has only " + std::to_string(fields.size()) + " fields");
        return std::nullopt;
    }
    const std::string& cell = fields[static_cast<std::size_t>(column)];
    std::optional<Number> value = parse(cell);
    if (!value) {
        ReportBadCell(row, column, "\"" + cell + "\" is not " + expected);
        return std::nullopt;
    }
    return value;
}

std::optional<std::int32_t> ReadCost(int level) {
    return ReadCell<std::int32_t>(level, Datas::COST_COLUMN, TextParse::Int32, "a whole number");
}

}  // namespace

std::optional<ParameterList> Datas::csvDatas;

std::int32_t Datas::GetCost(int level) { return ReadCost(level).value_or(0); }

// A level without a readable price is never affordable, so it cannot be bought for nothing.
bool Datas::IsOverCost(int level, std::int64_t money) {
    // Uses ReadCost rather than GetCost, whose 0 could be either a real price or an unreadable
    // one. Money equal to the price is enough.
    std::optional<std::int32_t> cost = ReadCost(level);
    return cost && money >= *cost;
}

std::int32_t Datas::GetHp(int level) {
    // Level 0 reads row 1; level 998 and all above it read row 999.
    return ReadCell<std::int32_t>(std::min(level, LAST_HP_LEVEL) + 1, HP_COLUMN, TextParse::Int32, "a whole number")
        .value_or(0);
}

std::int32_t Datas::GetHpRate(int levelHp) { return GetHp(levelHp); }

bool Datas::IsOverCost(int level) {
    return IsOverCost(level, Manager::PlayerDataManager::Instance()->Player()->Money());
}

std::int32_t Datas::GetHpRate() { return GetHpRate(Manager::PlayerDataManager::Instance()->Player()->LevelHp()); }

double Datas::GetOfflineReward(int level) {
    return ReadCell<double>(HeldAtLastRow(level), OFFLINE_REWARD_COLUMN, TextParse::Double, "a decimal number")
        .value_or(0.0);
}

std::int64_t Datas::GetOfflineRewardHundredths(int level) {
    return ReadCell<std::int64_t>(HeldAtLastRow(level), OFFLINE_REWARD_COLUMN, TextParse::Hundredths,
                                  "a decimal of at most two places")
        .value_or(0);
}

double Datas::GetCoinValue(int level, int stage) {
    if (level == stage) return 1.0;
    auto income = [](int level) {
        return ReadCell<double>(HeldAtLastRow(level), INCOME_COLUMN, TextParse::Double, "a decimal number");
    };
    // Both incomes are read before either is judged, so the log names both bad cells.
    const std::optional<double> atLevel = income(level);
    const std::optional<double> atStage = income(stage);
    // Rules out a division by zero and a coin worth nothing or less. Incomes of 30 at the level
    // and 12 at the stage give 2.5.
    if (!atLevel || !atStage || *atStage <= 0.0 || *atLevel <= 0.0) return 1.0;
    return *atLevel / *atStage;
}

void Datas::Reset() { csvDatas.reset(); }

}  // namespace Vantrel::Util::Parameter
