/*
 * Loads asset files on demand and hands out their prototype trees. A request tries the last
 * answer, then the map, and only then locates, reads, parses and builds the file. Failures are
 * logged and not stored, so the next request for that path tries again. Returned entries stay
 * valid until Clear.
 */
#include "engine/scene/AssetCache.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/scene/JsonText.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneLoader.h"

namespace engine {

const AssetCache::Entry* AssetCache::Get(std::string_view path) {
    if (last_.entry && *last_.path == path) return last_.entry;
    if (auto found = entries_.find(path); found != entries_.end()) {
        last_ = {&found->first, found->second.get()};
        return last_.entry;
    }
    const std::string key(path);
    if (loading_.contains(key)) {
        Log::Error("prefab \"" + key + "\" contains itself");
        return nullptr;
    }
    auto file = Resources::Locate(path, ".json");
    if (!file) {
        Log::Error("asset \"" + key + "\": no such file (expected " + key + ".json under the assets folder)");
        return nullptr;
    }
    auto text = Resources::ReadText(*file);
    if (!text) return nullptr;
    std::string error;
    const std::optional<Json> document = ParseJson(*text, file->string(), error);
    if (!document) {
        Log::Error(error);
        return nullptr;
    }
    // Held only while building, so a request for the same path made during the build is caught
    // above instead of recursing forever.
    loading_.insert(key);
    LoadContext context;
    context.file = file->string();
    context.text = *text;
    auto entry = std::make_unique<Entry>();
    entry->roots = SceneLoader::BuildPrototypes(world_, *document, context);
    loading_.erase(key);
    for (const auto& error : context.errors) Log::Error(error);
    entry->clean = context.errors.empty();
    if (entry->roots.empty()) {
        Log::Error(file->string() + ": holds no object");
        return nullptr;
    }
    // Map nodes keep their address when the table grows, so last_ may point at the stored key.
    const auto& [storedPath, stored] = *entries_.emplace(key, std::move(entry)).first;
    last_ = {&storedPath, stored.get()};
    return last_.entry;
}

void AssetCache::Clear() {
    for (auto& [path, entry] : entries_)
        for (SceneObject* root : entry->roots) world_.DestroyDormant(*root);
    entries_.clear();
    // Its pointers went with the entries; Get would otherwise read a freed path.
    last_ = {};
}

}  // namespace engine
