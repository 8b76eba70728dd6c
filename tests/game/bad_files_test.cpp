/*
 * Feeds broken stages to the headless program and checks that the error output says what is wrong.
 * Small faults come from fixture files, while the very deep stage is built at run time; both go
 * through ExpectReported, which plays one try of level 1.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/game/autoplay_fixture.h"

namespace {

namespace fs = std::filesystem;

// The program given a broken stage: it reports the file and what was wrong, and ends with exit 1
// (the run cannot be played) or plays on with defaults after the report; it never aborts,
// hangs or passes over the fault in silence.
class BadFilesTest : public AutoplayFixture {
protected:
    // GATEFALL_FIXTURES_DIR has to be defined when this file is compiled.
    static fs::path Fixture(const std::string& name) { return fs::path(GATEFALL_FIXTURES_DIR) / "bad_files" / name; }

    // Both exit codes pass, so the mention in the error output is what proves that the fault was
    // noticed.
    void ExpectReported(const std::string& stage, const std::string& mention) {
        const Outcome outcome = Autoplay({"--stage", stage, "--levels", "1-1", "--tries", "1"});
        EXPECT_TRUE(outcome.exitCode == 0 || outcome.exitCode == 1) << "ended with " << outcome.exitCode;
        EXPECT_NE(outcome.err.find(mention), std::string::npos) << "no \"" << mention << "\" in\n" << outcome.err;
    }
};

TEST_F(BadFilesTest, EveryBrokenStageIsReportedAndNeverCrashesOrHangs) {
    const struct {
        const char* file;
        const char* mention;
    } cases[] = {
        {"empty.json", "not valid JSON"},
        {"cut_short.json", "not valid JSON"},
        {"number_beyond_a_double.json", "number overflow"},
        {"whole_number_beyond_32_bits.json", "\"AdditionGateNumber\" must be a whole number from -1000000 to 1000000"},
        {"gate_hp_lowest_int.json", "gate_hp_lowest_int.json:2:"},
        {"gate_hp_lowest_int.json", "\"gateHP\" must be a whole number from 1 to 1000000, got -2147483648"},
        {"gate_number_beyond_the_game.json", "\"MultiplicationGateNumber\" must be a whole number from 0 to 1000000"},
        {"number_beyond_a_float.json", "\"position\" must be an array of 3 finite numbers"},
        {"position_out_of_reach.json", "\"position\" must be an array of 3 finite numbers"},
        {"wrong_type.json", "\"AdditionGateNumber\" must be a whole number"},
        {"prefab_path_too_long.json", "could not be loaded"},
        {"prefab_path_outside_the_assets.json", "must be a path inside the assets folder"},
    };
    // The trace names the fixture when a check inside the helper fails. One file appears twice in
    // the table: once for the place in the message, once for the rule it breaks.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        ExpectReported(Fixture(c.file).string(), c.mention);
    }
}

TEST_F(BadFilesTest, AStageNestedTooDeepIsRefusedBeforeAnythingWalksIt) {
    std::string text;
    // Each round opens an object and an array, so the text nests 200000 levels deep, far beyond
    // the 256 allowed.
    for (int i = 0; i < 100000; ++i) text += R"({"children": [)";
    text += "{}";
    for (int i = 0; i < 100000; ++i) text += "]}";
    ExpectReported(WriteFile("deep.json", text), "values nest deeper than 256 levels");
}

}  // namespace
