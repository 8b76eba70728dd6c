/*
 * Checks how CSV text becomes rows of cells: the splitting of one line, then of a text into lines,
 * then the loading of the parameter table from the asset folder. The asset folder is global, so
 * the fixture class saves it before each of its tests and restores it afterwards. Cells are
 * compared as raw text, with no conversion to numbers.
 */
#include "game/util/CSVReader.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/scene/Resources.h"

namespace {

using Vantrel::Util::Parameter::CSVReader;
using Vantrel::Util::Parameter::ParameterList;
using Vantrel::Util::Parameter::ParameterRow;

TEST(CsvReaderTest, SplitsAtCommasOutsideQuotesAndStripsQuotesAndCommas) {
    struct Case {
        const char* line;
        ParameterRow fields;
    };
    // In 1,"1,000",2 the comma before 000 has one quote after it, so it does not separate; it is
    // then stripped from the cell, which leaves 1000. Blanks stay, and an empty line still gives
    // one empty cell.
    const Case cases[] = {
        {R"(1,"1,000",2,3,4,0.5)", {"1", "1000", "2", "3", "4", "0.5"}},
        {"abc", {"abc"}},
        {"", {""}},
        {" a , b ", {" a ", " b "}},
        {"a,,b", {"a", "", "b"}},
        {"a,", {"a", ""}},
        {",", {"", ""}},
        {R"("x""y",z)", {"xy", "z"}},
        {R"("a,b","c,d")", {"ab", "cd"}},
        // An unbalanced quote: only commas with an even number of quotes after them separate.
        {R"(a,"b,c)", {"ab", "c"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(CSVReader::SplitLine(c.line), c.fields);
    }
}

TEST(CsvReaderTest, EveryLineIsARow) {
    struct Case {
        const char* name;
        const char* text;
        ParameterList rows;
    };
    // A break ends a row and does not open one, so "h\n" is one row and a lone break is one empty
    // row.
    const Case cases[] = {
        {"LF", "h\n1,2\n3", {{"h"}, {"1", "2"}, {"3"}}},
        {"CRLF", "h\r\n1,2\r\n", {{"h"}, {"1", "2"}}},
        {"CR", "h\r1,2\r", {{"h"}, {"1", "2"}}},
        {"trailing break adds no row", "h\n", {{"h"}}},
        {"empty line in the middle", "h\n\n1", {{"h"}, {""}, {"1"}}},
        {"CR then CRLF is two breaks", "h\r\r\n1", {{"h"}, {""}, {"1"}}},
        {"only a break", "\n", {{""}}},
        {"empty text", "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CSVReader::ParseRows(c.text), c.rows);
    }
}

class CsvReaderAssetTest : public testing::Test {
protected:
    void SetUp() override { assets = engine::Paths::AssetsFolder(); }
    void TearDown() override {
        engine::Paths::SetAssetsFolder(assets);
        engine::Resources::ClearCache();
        engine::Log::SetSink(nullptr);
    }
    static void UseAssets(const std::filesystem::path& folder) {
        engine::Paths::SetAssetsFolder(folder);
        // Cleared after the folder changes, so the next load cannot return text read from the
        // earlier folder.
        engine::Resources::ClearCache();
    }
    std::filesystem::path assets;
};

TEST_F(CsvReaderAssetTest, HeaderLineIsRowZeroAndLevelsFollow) {
    UseAssets(std::filesystem::path(GATEFALL_FIXTURES_DIR) / "datas_small");
    ParameterList rows = CSVReader::LoadParameterList();
    // The header and five levels. As the header takes row 0, a level's number is also its row
    // index. Row 5 keeps just the two cells of its line and is not padded.
    ASSERT_EQ(rows.size(), 6u);
    EXPECT_EQ(rows[0][1], "price");
    EXPECT_EQ(rows[1], (ParameterRow{"1", "1000", "2", "3", "4", "0.5"}));
    EXPECT_EQ(rows[3][5], "  7.25 ");
    EXPECT_EQ(rows[5], (ParameterRow{"5", "50"}));
}

TEST_F(CsvReaderAssetTest, MissingAssetGivesNoRowsAndAnError) {
    int errors = 0;
    engine::Log::SetSink(
        [&errors](engine::Log::Level level, std::string_view) { errors += level == engine::Log::Level::Error; });
    UseAssets(std::filesystem::path(testing::TempDir()) / "no_such_assets");
    EXPECT_TRUE(CSVReader::LoadParameterList().empty());
    EXPECT_EQ(errors, 1);
}

// The absent list is an empty optional, not an optional that holds an empty list.
TEST(CsvReaderTest, NoBlockSettingsList) { EXPECT_FALSE(CSVReader::LoadBlockSettingsList().has_value()); }

}  // namespace
