#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>

#include "app/autoplay/AutoplayChoices.h"

namespace app {

// What the command line asks of the program.
struct Options {
    bool headless = false;
    bool help = false;
    std::string scene = "MainScene";
    int frames = 60;
    std::optional<std::filesystem::path> dataDir;
    std::optional<std::uint32_t> seed;
    bool newProfile = false;
    std::optional<std::filesystem::path> screenshot;
    // Autoplay: levels firstLevel to lastLevel, the bot's choices, and what stands in for the bot.
    bool autoplay = false;
    int firstLevel = 1;
    int lastLevel = 13;
    CollectChoice collect = CollectChoice::X1;
    UpgradeChoice buy = UpgradeChoice::None;
    Skill skill = Skill::Expert;
    int triesPerLevel = 3;
    std::optional<std::filesystem::path> stage;
    std::optional<std::filesystem::path> input;
    std::optional<std::filesystem::path> trace;
};

// The options, or the reason the command line was refused.
struct ParsedOptions {
    Options options;
    std::string error;
};

// Reads the arguments after the program's name.
ParsedOptions ParseOptions(std::span<const char* const> arguments);

// One line per option, for --help and after a refused command line.
std::string Usage();

}  // namespace app
