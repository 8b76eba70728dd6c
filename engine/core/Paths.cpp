/*
 * Works out the data and assets folders on first use and remembers them; a setter replaces the
 * remembered folder.
 */
#include "engine/core/Paths.h"

#include <cstdlib>

namespace engine::Paths {
namespace {
std::filesystem::path dataFolder;
std::filesystem::path assetsFolder;

std::filesystem::path DefaultDataFolder() {
    // An empty variable counts as unset, so an empty XDG_DATA_HOME falls through to HOME, and
    // without either the current folder is used.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "gatefall";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "gatefall";
    return std::filesystem::current_path() / "gatefall-data";
}

// Absolute, so a located file never gets the folder put in front of it twice.
std::filesystem::path Absolute(const std::filesystem::path& folder) {
    std::error_code code;
    auto absolute = std::filesystem::absolute(folder, code);
    // The error_code overload reports failure here instead of throwing; the folder then stays as
    // given.
    return code ? folder : absolute;
}

std::filesystem::path DefaultAssetsFolder() {
    if (const char* env = std::getenv("GATEFALL_ASSETS"); env && *env) return Absolute(env);
    // Tested against the working directory, so an assets folder there wins over the built-in path.
    if (std::filesystem::is_directory("assets")) return std::filesystem::absolute("assets");
    return GATEFALL_ASSETS_DIR;
}
}  // namespace

std::filesystem::path DataFolder() {
    if (dataFolder.empty()) dataFolder = Absolute(DefaultDataFolder());
    return dataFolder;
}
void SetDataFolder(std::filesystem::path folder) { dataFolder = Absolute(folder); }

std::filesystem::path AssetsFolder() {
    if (assetsFolder.empty()) assetsFolder = DefaultAssetsFolder();
    return assetsFolder;
}
void SetAssetsFolder(std::filesystem::path folder) { assetsFolder = Absolute(folder); }

}  // namespace engine::Paths
