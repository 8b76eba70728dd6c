#include "engine/core/Paths.h"

#include <cstdlib>

namespace engine::Paths {
namespace {
std::filesystem::path dataFolder;
std::filesystem::path assetsFolder;

std::filesystem::path DefaultDataFolder() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "gatefall";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "gatefall";
    return std::filesystem::current_path() / "gatefall-data";
}

std::filesystem::path DefaultAssetsFolder() {
    if (const char* env = std::getenv("GATEFALL_ASSETS"); env && *env) return env;
    if (std::filesystem::is_directory("assets")) return std::filesystem::absolute("assets");
    return GATEFALL_ASSETS_DIR;
}
}  // namespace

std::filesystem::path DataFolder() {
    if (dataFolder.empty()) dataFolder = DefaultDataFolder();
    return dataFolder;
}
void SetDataFolder(std::filesystem::path folder) { dataFolder = std::move(folder); }

std::filesystem::path AssetsFolder() {
    if (assetsFolder.empty()) assetsFolder = DefaultAssetsFolder();
    return assetsFolder;
}
void SetAssetsFolder(std::filesystem::path folder) { assetsFolder = std::move(folder); }

}  // namespace engine::Paths
