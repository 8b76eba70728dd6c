#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Assets by path without extension, under the resources folder (Paths::AssetsFolder()):
// "MasterData/parameter" -> assets/MasterData/parameter.csv. Parsed assets are cached.
namespace Resources {
// The file a path names, trying the known extensions in order; nullopt when none exists, and
// (with an error) when the path would leave the assets folder or cannot be a file name.
std::optional<std::filesystem::path> Locate(std::string_view path, std::string_view preferredExtension = "");

// The text of a text asset (.csv, .tsv, .txt, .json); nullopt and an error naming the path when missing.
std::optional<std::string> LoadText(std::string_view path);

// The text of a file Locate found; nullopt and an error naming it when it cannot be read.
std::optional<std::string> ReadText(const std::filesystem::path& file);

// From now on `path` names `file`, wherever that lies (a stage a player wrote); errors name
// that file. Forgets what was cached for `path`.
void StandIn(std::string_view path, const std::filesystem::path& file);
// Every path names its file under the assets folder again.
void ClearStandIns();

// Forgets every cached asset (tests that swap the assets folder).
void ClearCache();
}  // namespace Resources

}  // namespace engine
