#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Assets by path without extension, under the resources folder (Paths::AssetsFolder()):
// "MasterData/parameter" -> assets/MasterData/parameter.csv. Parsed assets are cached.
namespace Resources {
// The file a path names, trying the known extensions in order; nullopt when none exists.
std::optional<std::filesystem::path> Locate(std::string_view path, std::string_view preferredExtension = "");

// The text of a text asset (.csv, .tsv, .txt, .json); nullopt and an error naming the path when missing.
std::optional<std::string> LoadText(std::string_view path);

// Forgets every cached asset (tests that swap the assets folder).
void ClearCache();
}  // namespace Resources

}  // namespace engine
