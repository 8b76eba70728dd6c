#pragma once
#include <filesystem>
#include <string>

namespace app {

// One stage file standing in for every level's stage ("Prefabs/Stages/Stage_N"), read from
// where it lies, so every error about it names that file.
namespace StageOverride {
// False, with `error` set, when `stage` is not a readable file.
bool Apply(const std::filesystem::path& stage, std::string& error);
}  // namespace StageOverride

}  // namespace app
