/*
 * Lets the bot play whole levels headless and checks the printed run lines, the money paid, the
 * upgrades bought and the refusal of bad input. Levels named in one call share a data folder, so
 * money and power levels carry from run to run, while a new Autoplay call starts from an empty
 * folder. The stage builders fix the outcome by arithmetic, so the expected numbers follow from
 * the stage and not from the bot's luck. Exit codes are part of the contract: 0 for a finished
 * play, lost or won, 1 for a file that cannot be used, 2 for a bad command line.
 */
#include <filesystem>
#include <string>
#include <vector>

#include "tests/game/autoplay_fixture.h"

namespace {

using AutoplayTest = AutoplayFixture;

// Every lane adds 20 humans; 20 coins in the middle lane, four bonus gates of 1 hit point:
// a won run that takes every coin earns 20 x 4.
std::string RichStage() {
    // The coins lie at y -20, -22 and so on down to -58, after the gate row at -14 and before the
    // goal at -70. Each piece ends in a comma because TestStage adds its own goal pieces right
    // behind them.
    std::string coins;
    for (int i = 0; i < 20; ++i)
        coins += R"({"prefab": "Prefabs/Course/Coin", "position": [0, )" + std::to_string(-20 - 2 * i) + R"(, 0]},)";
    // All three gates are alike, so the crowd is 1 + 20 = 21 whichever lane the bot picks.
    const std::string plus20 = R"("AdditionGateNumber": 20)";
    return TestStage("RichStage", plus20, plus20, plus20, coins, 4);
}

// Every lane and gap ends the crowd before the goal.
std::string HopelessStage() {
    // A gate takes the single human below zero, and one that slips through between the gates meets
    // a floor of 50 hit points.
    const std::string minus5 = R"("AdditionGateNumber": -5)";
    return TestStage(
        "HopelessStage", minus5, minus5, minus5,
        R"({"prefab": "Prefabs/Course/GateFloor", "position": [0, -40, 0], "set": {"GateController": {"gateHP": 50}}},)",
        1);
}

// Without --stage the level brings its own stage, printed under the level's number. The coins and
// gates of that stage are not fixed here; only their product has to match the payment.
TEST_F(AutoplayTest, OneLevelPlaysItsOwnStageAndReportsTheRun) {
    const Outcome outcome = Autoplay({"--levels", "1-1", "--seed", "1"});
    EXPECT_EQ(outcome.exitCode, 0) << outcome.err;
    const auto lines = RunLines(outcome.out);
    ASSERT_EQ(lines.size(), 1u) << outcome.out;
    EXPECT_EQ(lines[0].at("level"), "1");
    EXPECT_EQ(lines[0].at("try"), "1");
    EXPECT_EQ(lines[0].at("stage"), "1");
    EXPECT_EQ(lines[0].at("result"), "won");
    EXPECT_GT(Number(lines[0], "humans_max"), 1);
    EXPECT_EQ(Number(lines[0], "paid"), Number(lines[0], "coins") * Number(lines[0], "goal_gates"));
}

// The data folder is new, so the saved level count has to be lifted before level 4 can be played.
// Exactly two lines also means that neither level needed a second try, since a lost run would be
// played again and printed.
TEST_F(AutoplayTest, TheLevelCountIsRaisedToTheFirstLevelAsked) {
    const Outcome outcome = Autoplay({"--levels", "4-5", "--seed", "1"});
    EXPECT_EQ(outcome.exitCode, 0) << outcome.err;
    const auto lines = RunLines(outcome.out);
    ASSERT_EQ(lines.size(), 2u) << outcome.out;
    EXPECT_EQ(lines[0].at("level"), "4");
    EXPECT_EQ(lines[0].at("stage"), "4");
    EXPECT_EQ(lines[1].at("level"), "5");
    EXPECT_EQ(lines[1].at("stage"), "5");
}

// The same stage is played four times in one call, so the plain payment is 20 x 4 = 80 each time
// and only the button tapped can change it. With x5 the third run pays 400.
TEST_F(AutoplayTest, TheCollectButtonTappedDecidesThePayment) {
    const std::string stage = WriteFile("rich.json", RichStage());
    // x5 is first offered on the third run, then after three more.
    const struct {
        const char* collect;
        // One expected payment per run. The size check on the lines below keeps the loop from
        // reading past these four.
        long paid[4];
    } cases[] = {{"x1", {80, 80, 80, 80}}, {"x5", {80, 80, 5 * 80, 80}}};
    for (const auto& c : cases) {
        const Outcome outcome = Autoplay({"--stage", stage, "--levels", "1-4", "--collect", c.collect});
        EXPECT_EQ(outcome.exitCode, 0) << c.collect << "\n" << outcome.err;
        const auto lines = RunLines(outcome.out);
        ASSERT_EQ(lines.size(), 4u) << c.collect << "\n" << outcome.out;
        for (std::size_t run = 0; run < lines.size(); ++run) {
            EXPECT_EQ(lines[run].at("coins"), "20") << c.collect;
            EXPECT_EQ(lines[run].at("goal_gates"), "4") << c.collect;
            EXPECT_EQ(Number(lines[run], "paid"), c.paid[run]) << c.collect << " run " << run + 1;
        }
    }
}

TEST_F(AutoplayTest, APowerLevelBoughtOnTheHomeScreenCountsInTheRunItStarts) {
    const std::string stage = WriteFile("rich.json", RichStage());
    // The first run's 80 buy power level 2 (70) on the second home screen: the new starting
    // human shows at once and the crowd is counted again when the run starts; 10 + 80 are short
    // of level 3 (110) on the third.
    const struct {
        // The value given to --buy. Only power may change the crowd: 1 + 20 = 21 humans without
        // it, 2 + 20 = 22 with it. The first run gives 21 in all rows, as no purchase counts in it
        // yet.
        const char* buy;
        long secondRunHumans;
        long thirdRunHumans;
    } cases[] = {{"none", 21, 21}, {"power", 22, 22}, {"speed", 21, 21}, {"earning", 21, 21}};
    for (const auto& c : cases) {
        const Outcome outcome = Autoplay({"--stage", stage, "--levels", "1-3", "--buy", c.buy});
        EXPECT_EQ(outcome.exitCode, 0) << c.buy << "\n" << outcome.err;
        const auto lines = RunLines(outcome.out);
        ASSERT_EQ(lines.size(), 3u) << c.buy << "\n" << outcome.out;
        EXPECT_EQ(Number(lines[0], "humans_max"), 21) << c.buy;
        EXPECT_EQ(Number(lines[1], "humans_max"), c.secondRunHumans) << c.buy;
        EXPECT_EQ(Number(lines[2], "humans_max"), c.thirdRunHumans) << c.buy;
    }
}

// The level stays 1 while the try goes 1, 2, 3, then the play ends without reaching levels 2 to 5.
// Losing is a normal end, hence exit 0.
TEST_F(AutoplayTest, ALevelLostThreeTimesEndsThePlay) {
    const Outcome outcome = Autoplay({"--stage", WriteFile("hopeless.json", HopelessStage()), "--levels", "1-5"});
    EXPECT_EQ(outcome.exitCode, 0) << outcome.err;
    const auto lines = RunLines(outcome.out);
    ASSERT_EQ(lines.size(), 3u) << outcome.out;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].at("level"), "1");
        EXPECT_EQ(lines[i].at("try"), std::to_string(i + 1));
        // The stage is printed by the name inside its JSON, not by the file name hopeless.json.
        EXPECT_EQ(lines[i].at("stage"), "HopelessStage");
        EXPECT_EQ(lines[i].at("result"), "lost");
        EXPECT_EQ(lines[i].at("paid"), "0");
    }
}

// Only the stage is replaced: the level numbers still follow --levels.
TEST_F(AutoplayTest, AStageFileStandsInForEveryLevelsStage) {
    const Outcome outcome = Autoplay({"--stage", WriteFile("rich.json", RichStage()), "--levels", "6-7"});
    EXPECT_EQ(outcome.exitCode, 0) << outcome.err;
    const auto lines = RunLines(outcome.out);
    ASSERT_EQ(lines.size(), 2u) << outcome.out;
    EXPECT_EQ(lines[0].at("level"), "6");
    EXPECT_EQ(lines[1].at("level"), "7");
    for (const auto& line : lines) EXPECT_EQ(line.at("stage"), "RichStage");
}

// The second row offers x3 and +5 to a crowd of 10: by its looks +5 is the bigger gain, but only
// the 30 humans of x3 break the floor below.
std::string DeceivingStage() {
    // Brings the crowd to 1 + 9 = 10 in any lane. In the second row x3 then gives 30, enough for
    // the floor of 20 hit points, while +5 gives 15 and the run ends there.
    const std::string plus9 = R"("AdditionGateNumber": 9)";
    return TestStage("DeceivingStage", plus9, plus9, plus9, R"(
        {"prefab": "Prefabs/Course/CalculateGate", "position": [-3, -36, 0], "set": {"CalculateGateController": {"MultiplicationGateNumber": 3}}},
        {"prefab": "Prefabs/Course/CalculateGate", "position": [3, -36, 0], "set": {"CalculateGateController": {"AdditionGateNumber": 5}}},
        {"prefab": "Prefabs/Course/GateFloor", "position": [0, -52, 0], "set": {"GateController": {"gateHP": 20}}},)",
                     1);
}

// The skill is the only difference between the rows, so the stage's trap shows which gate each bot
// takes. One try keeps the lost run to a single line.
TEST_F(AutoplayTest, TheCasualBotJudgesGatesByTheirLooksAndRepeatsWithItsSeed) {
    const std::string stage = WriteFile("deceiving.json", DeceivingStage());
    const struct {
        const char* skill;
        const char* result;
    } cases[] = {{"expert", "won"}, {"casual", "lost"}};
    for (const auto& c : cases) {
        std::vector<std::string> lines;
        // Played twice with one seed, each time in a new data folder, so that saved progress
        // cannot make the second run differ.
        for (int i = 0; i < 2; ++i) {
            const Outcome outcome =
                Autoplay({"--stage", stage, "--levels", "1-1", "--tries", "1", "--skill", c.skill, "--seed", "7"});
            EXPECT_EQ(outcome.exitCode, 0) << c.skill << "\n" << outcome.err;
            const auto runs = RunLines(outcome.out);
            ASSERT_EQ(runs.size(), 1u) << c.skill << "\n" << outcome.out;
            EXPECT_EQ(runs[0].at("result"), c.result) << c.skill;
            lines.push_back(outcome.out);
        }
        // Compares the whole printed text, so the frame count and the end position have to repeat
        // as well, not just the result.
        EXPECT_EQ(lines[0], lines[1]) << c.skill << ": the same seed plays the same run";
    }
}

// The levels rows cover a start below 1, a reversed range, a missing end and a range in the right
// order but far above 999. The empty output shows that the refusal comes before any run is played.
TEST_F(AutoplayTest, RefusesABadCommandLine) {
    const struct {
        std::vector<std::string> arguments;
        const char* message;
    } cases[] = {
        {{"--levels", "0-3"}, "--levels: expected levels A-B with 1 <= A <= B <= 999, got \"0-3\""},
        {{"--levels", "3-2"}, "--levels: expected levels A-B with 1 <= A <= B <= 999, got \"3-2\""},
        {{"--levels", "5"}, "--levels: expected levels A-B with 1 <= A <= B <= 999, got \"5\""},
        {{"--levels", "2147483647-2147483647"}, "--levels: expected levels A-B with 1 <= A <= B <= 999"},
        {{"--collect", "x2"}, "--collect: expected x1 or x5, got \"x2\""},
        {{"--buy", "gold"}, "--buy: expected power, speed, earning, cheapest or none, got \"gold\""},
        {{"--skill", "pro"}, "--skill: expected expert or casual, got \"pro\""},
        {{"--tries", "0"}, "--tries: expected a whole number of runs, 1 or more, got \"0\""},
    };
    for (const auto& c : cases) {
        const Outcome outcome = Autoplay(c.arguments);
        EXPECT_EQ(outcome.exitCode, 2) << c.message;
        EXPECT_NE(outcome.err.find(c.message), std::string::npos) << outcome.err;
        EXPECT_EQ(outcome.out, "");
    }
}

// A stage file is read where it lies: its errors name it, with the line, the column and the
// field, and the program leaves nothing behind in the temporary folder.
TEST_F(AutoplayTest, AStageFilesErrorsNameItsPlaceAndNothingIsLeftBehind) {
    const std::string typo = R"({ "name": "Typo",
  "children": [
    { "name": "Goal", "tag": "Goal", "position": [0, -50, 0] },
    { "name": "Gate", "components": [ { "type": "GateController", "gateHp": 3 } ] } ] })";
    const std::string typoFile = WriteFile("typo.json", typo);
    // Finds the column counted from 1: the position of the opening quote less the start of its
    // line, which is one past the newline before it. For this text it comes out as 67. Working it
    // out keeps the check right when the line is edited.
    const std::size_t typoColumn = 1 + typo.find(R"("gateHp")") - (typo.rfind('\n', typo.find("gateHp")) + 1);
    const std::string syntaxFile =
        WriteFile("syntax.json", "{ \"name\": \"Bad\",\n  \"children\": [ { \"name\" \"Goal\" } ] }");
    const struct {
        std::string file;
        std::string message;
    } cases[] = {
        {typoFile, typoFile + ":4:" + std::to_string(typoColumn) +
                       ": /children/1/components/0/gateHp: GateController has no field \"gateHp\""},
        {syntaxFile, syntaxFile + ":2:31: not valid JSON"},
    };
    // The program gets this empty folder as its TMPDIR, so whatever it left behind would be found
    // here.
    const auto temporary = folder / "tmp";
    std::filesystem::create_directories(temporary);
    for (const auto& c : cases) {
        // Called directly because Autoplay and Run have no way to pass environment variables.
        const Outcome outcome = RunGatefall({"--headless", "--autoplay", "--data-dir", (folder / "data").string(),
                                             "--levels", "1-1", "--tries", "1", "--stage", c.file},
                                            folder, {"TMPDIR=" + temporary.string()});
        EXPECT_NE(outcome.err.find(c.message), std::string::npos) << outcome.err;
        EXPECT_TRUE(std::filesystem::is_empty(temporary)) << c.file;
    }
}

TEST_F(AutoplayTest, AFileThatCannotBeUsedIsAnError) {
    // Even the parent folder does not exist, so the path can be neither read nor created; this
    // lets one name serve for --trace too.
    const std::string missing = (folder / "missing" / "file").string();
    const struct {
        std::vector<std::string> arguments;
        std::string message;
    } cases[] = {
        {{"--stage", missing}, missing + ": no such stage file"},
        {{"--input", missing}, missing + ": cannot be read"},
        {{"--input", folder.string()}, folder.string() + ": is a folder or a device, expected a file of touches"},
        {{"--input", "/dev/zero"}, "/dev/zero: is a folder or a device, expected a file of touches"},
        {{"--trace", missing}, missing + ": cannot be written"},
    };
    // Both kinds of path that exist but are no ordinary file are tried: a folder, and /dev/zero,
    // which would never reach an end if it were read. A trace that cannot be written also has to
    // be found before a run is printed.
    for (const auto& c : cases) {
        const Outcome outcome = Autoplay(c.arguments);
        EXPECT_EQ(outcome.exitCode, 1) << c.message;
        EXPECT_NE(outcome.err.find(c.message), std::string::npos) << outcome.err;
        EXPECT_EQ(outcome.out, "");
    }
}

}  // namespace
