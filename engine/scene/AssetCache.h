#pragma once
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/WorldSystem.h"

namespace engine {

class SceneObject;
class World;

// Prefab and scene files of one world, parsed once into dormant prototype trees;
// instantiating clones a prototype instead of parsing the file again.
class AssetCache : public WorldSystem {
public:
    struct Entry {
        std::vector<SceneObject*> roots;  // one for a prefab, the scene's roots for a scene
        bool clean = true;                // false when the file had errors (defaults were used)
    };

    explicit AssetCache(World& world) : world_(world) {}

    // Null when the file is missing or is not a JSON tree of objects (the error is logged).
    const Entry* Get(std::string_view path);
    // Forgets every file and frees its prototypes; copies made from them live on.
    void Clear();

private:
    World& world_;
    // Looked up by the caller's string_view, without making a string for every copy.
    struct PathHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view path) const { return std::hash<std::string_view>{}(path); }
    };
    std::unordered_map<std::string, std::unique_ptr<Entry>, PathHash, std::equal_to<>> entries_;
    std::set<std::string> loading_;  // guards against a prefab that contains itself
    // The file asked for last, by its key in entries_: a burst of copies asks for one file over
    // and over, and comparing its path is cheaper than hashing it.
    struct Last {
        const std::string* path = nullptr;
        const Entry* entry = nullptr;
    } last_;
};

}  // namespace engine
