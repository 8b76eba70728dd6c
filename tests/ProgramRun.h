#pragma once
#include <filesystem>
#include <string>
#include <vector>

// What the game's program did when a test ran it.
struct ProgramOutcome {
    int exitCode = -1;
    std::string out, err;
};

// Runs build/gatefall with `arguments` and the extra environment entries (NAME=value), waits for
// it, and reads what it printed; its output files go into `folder`.
ProgramOutcome RunGatefall(const std::vector<std::string>& arguments, const std::filesystem::path& folder,
                           const std::vector<std::string>& extraEnvironment = {});

std::string ReadWholeFile(const std::filesystem::path& file);
