#include "engine/scene/Resources.h"

#include <fstream>
#include <sstream>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/World.h"
#include "engine/scene/AssetCache.h"

namespace engine::Resources {
namespace {
constexpr std::string_view kExtensions[] = {".csv", ".tsv", ".txt", ".json", ".png"};

std::unordered_map<std::string, std::string>& TextCache() {
    static std::unordered_map<std::string, std::string> cache;
    return cache;
}
}  // namespace

std::optional<std::filesystem::path> Locate(std::string_view path, std::string_view preferredExtension) {
    const std::filesystem::path base = Paths::AssetsFolder() / std::filesystem::path(path);
    if (!preferredExtension.empty()) {
        auto file = base;
        file += preferredExtension;
        if (std::filesystem::is_regular_file(file)) return file;
    }
    if (base.has_extension() && std::filesystem::is_regular_file(base)) return base;
    for (std::string_view extension : kExtensions) {
        auto file = base;
        file += extension;
        if (std::filesystem::is_regular_file(file)) return file;
    }
    return std::nullopt;
}

std::optional<std::string> LoadText(std::string_view path) {
    auto& cache = TextCache();
    if (auto found = cache.find(std::string(path)); found != cache.end()) return found->second;
    auto file = Locate(path);
    if (!file) {
        Log::Error("asset \"" + std::string(path) + "\": no such file under " + Paths::AssetsFolder().string());
        return std::nullopt;
    }
    std::ifstream in(*file, std::ios::binary);
    if (!in) {
        Log::Error(file->string() + ": cannot be read");
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return cache.emplace(std::string(path), text.str()).first->second;
}

void ClearCache() {
    TextCache().clear();
    if (World* world = World::CurrentOrNull())
        if (AssetCache* prefabs = world->FindSystem<AssetCache>()) prefabs->Clear();
}

}  // namespace engine::Resources
