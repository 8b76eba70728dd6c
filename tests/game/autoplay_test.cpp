#include <string>
#include <vector>

#include "tests/game/autoplay_fixture.h"

namespace {

using AutoplayTest = AutoplayFixture;

// Every lane adds 20 humans; 20 coins in the middle lane, four bonus gates of 1 hit point:
// a won run that takes every coin earns 20 x 4.
std::string RichStage() {
    std::string coins;
    for (int i = 0; i < 20; ++i)
        coins += R"({"prefab": "Prefabs/Course/Coin", "position": [0, )" + std::to_string(-20 - 2 * i) + R"(, 0]},)";
    const std::string plus20 = R"("AdditionGateNumber": 20)";
    return TestStage("RichStage", plus20, plus20, plus20, coins, 4);
}

// Every lane and gap ends the crowd before the goal.
std::string HopelessStage() {
    const std::string minus5 = R"("AdditionGateNumber": -5)";
    return TestStage("HopelessStage", minus5, minus5, minus5,
                     R"({"prefab": "Prefabs/Course/GateFloor", "position": [0, -40, 0], "set": {"GateController": {"gateHP": 50}}},)",
                     1);
}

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

TEST_F(AutoplayTest, TheCollectButtonTappedDecidesThePayment) {
    const std::string stage = WriteFile("rich.json", RichStage());
    const struct {
        const char* collect;
        long paid;
    } cases[] = {{"x1", 20 * 4}, {"x5", 5 * 20 * 4}};
    for (const auto& c : cases) {
        const Outcome outcome = Autoplay({"--stage", stage, "--levels", "1-1", "--collect", c.collect});
        EXPECT_EQ(outcome.exitCode, 0) << c.collect << "\n" << outcome.err;
        const auto lines = RunLines(outcome.out);
        ASSERT_EQ(lines.size(), 1u) << c.collect << "\n" << outcome.out;
        EXPECT_EQ(lines[0].at("coins"), "20") << c.collect;
        EXPECT_EQ(lines[0].at("goal_gates"), "4") << c.collect;
        EXPECT_EQ(Number(lines[0], "paid"), c.paid) << c.collect;
    }
}

TEST_F(AutoplayTest, APowerLevelBoughtOnTheHomeScreenCountsFromTheNextSceneLoad) {
    const std::string stage = WriteFile("rich.json", RichStage());
    // The first run's 80 buy power level 2 on the second run's home screen: the new starting human
    // shows at once, but the crowd is counted when the stage is set up, so the third run has it.
    const struct {
        const char* buy;
        long thirdRunHumans;
    } cases[] = {{"none", 21}, {"power", 22}, {"speed", 21}, {"earning", 21}};
    for (const auto& c : cases) {
        const Outcome outcome = Autoplay({"--stage", stage, "--levels", "1-3", "--buy", c.buy});
        EXPECT_EQ(outcome.exitCode, 0) << c.buy << "\n" << outcome.err;
        const auto lines = RunLines(outcome.out);
        ASSERT_EQ(lines.size(), 3u) << c.buy << "\n" << outcome.out;
        EXPECT_EQ(Number(lines[0], "humans_max"), 21) << c.buy;
        EXPECT_EQ(Number(lines[1], "humans_max"), 21) << c.buy;
        EXPECT_EQ(Number(lines[2], "humans_max"), c.thirdRunHumans) << c.buy;
    }
}

TEST_F(AutoplayTest, ALevelLostThreeTimesEndsThePlay) {
    const Outcome outcome = Autoplay({"--stage", WriteFile("hopeless.json", HopelessStage()), "--levels", "1-5"});
    EXPECT_EQ(outcome.exitCode, 0) << outcome.err;
    const auto lines = RunLines(outcome.out);
    ASSERT_EQ(lines.size(), 3u) << outcome.out;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].at("level"), "1");
        EXPECT_EQ(lines[i].at("try"), std::to_string(i + 1));
        EXPECT_EQ(lines[i].at("stage"), "HopelessStage");
        EXPECT_EQ(lines[i].at("result"), "lost");
        EXPECT_EQ(lines[i].at("paid"), "0");
    }
}

TEST_F(AutoplayTest, AStageFileStandsInForEveryLevelsStage) {
    const Outcome outcome = Autoplay({"--stage", WriteFile("rich.json", RichStage()), "--levels", "6-7"});
    EXPECT_EQ(outcome.exitCode, 0) << outcome.err;
    const auto lines = RunLines(outcome.out);
    ASSERT_EQ(lines.size(), 2u) << outcome.out;
    EXPECT_EQ(lines[0].at("level"), "6");
    EXPECT_EQ(lines[1].at("level"), "7");
    for (const auto& line : lines) EXPECT_EQ(line.at("stage"), "RichStage");
}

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
        {{"--buy", "gold"}, "--buy: expected power, speed, earning or none, got \"gold\""},
    };
    for (const auto& c : cases) {
        const Outcome outcome = Autoplay(c.arguments);
        EXPECT_EQ(outcome.exitCode, 2) << c.message;
        EXPECT_NE(outcome.err.find(c.message), std::string::npos) << outcome.err;
        EXPECT_EQ(outcome.out, "");
    }
}

TEST_F(AutoplayTest, AFileThatCannotBeUsedIsAnError) {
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
    for (const auto& c : cases) {
        const Outcome outcome = Autoplay(c.arguments);
        EXPECT_EQ(outcome.exitCode, 1) << c.message;
        EXPECT_NE(outcome.err.find(c.message), std::string::npos) << outcome.err;
        EXPECT_EQ(outcome.out, "");
    }
}

}  // namespace
