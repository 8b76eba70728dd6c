#pragma once
#include <filesystem>

namespace engine {

// Where the game keeps its files and where it finds its assets.
namespace Paths {
// The user's data folder: --data-dir, else $XDG_DATA_HOME/gatefall, else ~/.local/share/gatefall.
std::filesystem::path DataFolder();
void SetDataFolder(std::filesystem::path folder);

// The resources folder: $GATEFALL_ASSETS, else assets/ beside the executable's source tree.
std::filesystem::path AssetsFolder();
void SetAssetsFolder(std::filesystem::path folder);
}  // namespace Paths

}  // namespace engine
