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
// Order matters: with both x.csv and x.json present, "x" names the .csv unless the caller prefers
// another extension.
constexpr std::string_view kExtensions[] = {".csv", ".tsv", ".txt", ".json", ".png"};

std::unordered_map<std::string, std::string>& TextCache() {
    static std::unordered_map<std::string, std::string> cache;
    return cache;
}

std::unordered_map<std::string, std::filesystem::path>& StandIns() {
    static std::unordered_map<std::string, std::filesystem::path> standIns;
    return standIns;
}

// "Prefabs/../../x", "/etc/x" and "C:x" would reach outside the assets folder.
bool StaysInside(const std::filesystem::path& relative) {
    if (relative.empty() || relative.has_root_path()) return false;
    // Folding comes first, so "a/../b" passes as "b", while "a/../../x" becomes "../x" and is
    // refused.
    const auto normal = relative.lexically_normal();
    return normal.begin() == normal.end() || *normal.begin() != "..";
}

bool IsFile(const std::filesystem::path& file) {
    std::error_code code;  // a name too long for the system is simply no file
    return std::filesystem::is_regular_file(file, code);
}
}  // namespace

std::optional<std::filesystem::path> Locate(std::string_view path, std::string_view preferredExtension) {
    if (auto standIn = StandIns().find(std::string(path)); standIn != StandIns().end()) return standIn->second;
    const std::filesystem::path relative(path);
    if (!StaysInside(relative)) {
        Log::Error("asset \"" + std::string(path) + "\": must be a path inside the assets folder");
        return std::nullopt;
    }
    const std::filesystem::path base = Paths::AssetsFolder() / relative;
    if (!preferredExtension.empty()) {
        auto file = base;
        file += preferredExtension;
        if (IsFile(file)) return file;
    }
    if (base.has_extension() && IsFile(base)) return base;
    for (std::string_view extension : kExtensions) {
        auto file = base;
        // Appended, not replaced, so a dot in the name survives: "Stage_1.5" is tried as
        // "Stage_1.5.csv".
        file += extension;
        if (IsFile(file)) return file;
    }
    return std::nullopt;
}

std::optional<std::string> ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Log::Error(file.string() + ": cannot be read");
        return std::nullopt;
    }
    std::ostringstream text;
    // With an empty file this sets the fail bit of `text`, which is not checked: the caller gets
    // an empty string, not nullopt.
    text << in.rdbuf();
    return text.str();
}

std::optional<std::string> LoadText(std::string_view path) {
    auto& cache = TextCache();
    if (auto found = cache.find(std::string(path)); found != cache.end()) return found->second;
    auto file = Locate(path);
    if (!file) {
        // Misses are not cached, so a file added later is found by the next call.
        Log::Error("asset \"" + std::string(path) + "\": no such file under " + Paths::AssetsFolder().string());
        return std::nullopt;
    }
    auto text = ReadText(*file);
    if (!text) return std::nullopt;
    return cache.emplace(std::string(path), std::move(*text)).first->second;
}

void StandIn(std::string_view path, const std::filesystem::path& file) {
    StandIns().insert_or_assign(std::string(path), file);
    ClearCache();
}

void ClearStandIns() {
    StandIns().clear();
    ClearCache();
}

void ClearCache() {
    TextCache().clear();
    if (World* world = World::CurrentOrNull())
        if (AssetCache* prefabs = world->FindSystem<AssetCache>()) prefabs->Clear();
}

}  // namespace engine::Resources
