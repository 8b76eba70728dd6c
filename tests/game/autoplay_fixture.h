#pragma once
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "tests/ProgramRun.h"

// Runs the game's program headless in a data folder of its own, and reads what it printed.
class AutoplayFixture : public testing::Test {
protected:
    using Outcome = ProgramOutcome;
    // One printed run: "level" -> "3", "result" -> "won", ...
    using RunLine = std::map<std::string, std::string>;

    AutoplayFixture() {
        const auto* test = testing::UnitTest::GetInstance()->current_test_info();
        folder = std::filesystem::path(testing::TempDir()) / ("gatefall-autoplay-" + std::to_string(::getpid())) /
                 test->test_suite_name() / test->name();
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    // The process's and the suite's folders go too once they are empty (removing a full one fails quietly).
    ~AutoplayFixture() override {
        std::filesystem::remove_all(folder);
        std::error_code kept;
        std::filesystem::remove(folder.parent_path(), kept);
        std::filesystem::remove(folder.parent_path().parent_path(), kept);
    }

    // A file of the test's folder with `text` in it.
    std::string WriteFile(const std::string& name, const std::string& text) const {
        std::ofstream(folder / name, std::ios::binary) << text;
        return (folder / name).string();
    }
    static std::string ReadFile(const std::filesystem::path& file) { return ReadWholeFile(file); }

    // The program with "--headless --autoplay --data-dir <a fresh folder>" and `arguments`.
    Outcome Autoplay(std::vector<std::string> arguments) {
        const auto data = folder / ("data" + std::to_string(++runs));
        arguments.insert(arguments.begin(), {"--headless", "--autoplay", "--data-dir", data.string()});
        return Run(arguments);
    }

    Outcome Run(const std::vector<std::string>& arguments) const { return RunGatefall(arguments, folder); }

    // The run lines of the output; a line of any other form fails the test.
    static std::vector<RunLine> RunLines(const std::string& out) {
        static const std::regex kLine(
            R"(level=\d+ try=\d+ stage=\S+ result=(won|lost) humans_max=\d+ coins=\d+ goal_gates=\d+ frames=\d+ paid=-?\d+ play_frames=\d+ end_y=-?\d+\.\d money=-?\d+ bought=\d+)");
        static const std::regex kField(R"((\w+)=(\S+))");
        std::vector<RunLine> lines;
        std::istringstream text(out);
        for (std::string line; std::getline(text, line);) {
            EXPECT_TRUE(std::regex_match(line, kLine)) << "not a run line: " << line;
            RunLine fields;
            for (std::sregex_iterator it(line.begin(), line.end(), kField), end; it != end; ++it)
                fields[(*it)[1]] = (*it)[2];
            lines.push_back(fields);
        }
        return lines;
    }
    static long Number(const RunLine& line, const std::string& field) { return std::stol(line.at(field)); }

    std::filesystem::path folder;
    int runs = 0;
};

// A stage of its own for a test: one row of gates at (-4, 0, 4), then `between` (more pieces,
// each ending in a comma), then a goal area with `bonusGates` gates of 1 hit point and its end.
inline std::string TestStage(const std::string& name, const std::string& left, const std::string& middle,
                             const std::string& right, const std::string& between, int bonusGates) {
    auto gate = [](float x, const std::string& fields) {
        return R"({"prefab": "Prefabs/Course/CalculateGate", "position": [)" + std::to_string(x) +
               R"(, -14, 0], "set": {"CalculateGateController": {)" + fields + "}}},";
    };
    std::string bonus;
    for (int i = 1; i <= bonusGates; ++i)
        bonus += std::string(i > 1 ? "," : "") + R"({"prefab": "Prefabs/Course/BonusGate", "position": [0, )" +
                 std::to_string(-8 * i) + R"(, 0], "set": {"GateController": {"gateHP": 1}}})";
    return R"({"name": ")" + name + R"(", "children": [)" + gate(-4, left) + gate(0, middle) + gate(4, right) +
           between + R"({"prefab": "Prefabs/Course/Goal", "position": [0, -70, 0]},
        {"name": "GoalParent", "tag": "GoalParent", "position": [0, -70, 0],
         "children": [{"name": "BonusGates", "children": [)" +
           bonus + R"(]}]},
        {"prefab": "Prefabs/Course/GoalEnd", "position": [0, )" +
           std::to_string(-78 - 8 * bonusGates) + R"(, 0]}]})";
}
