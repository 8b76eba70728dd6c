#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

class SceneObject;

// The objects of a world by tag, each tag's in creation order. An object that leaves its list
// leaves a hole, filled in once holes are half of the list, so a crowd of thousands loses
// its dead without a search or a shift each.
class TagIndex {
public:
    struct List {
        std::vector<SceneObject*> objects;
        std::size_t holes = 0;
        std::uint64_t newest = 0;  // the largest instance id added so far
    };

    // Under the object's current tag.
    void Add(SceneObject& object);
    // From the list it was added to; nothing when it is in none.
    void Remove(SceneObject& object);
    // The objects tagged `tag`, with null where one has left.
    std::span<SceneObject* const> Objects(std::string_view tag) const;

private:
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
    };
    List& ListOf(const std::string& tag);
    static void Compact(List& list);
    static void Renumber(List& list, std::size_t from);

    std::unordered_map<std::string, List, NameHash, std::equal_to<>> lists_;
    // The lists last reached, by their names in lists_: a template's objects take turns among
    // a few tags, and comparing a short name is cheaper than hashing it.
    struct Recent {
        const std::string* name = nullptr;
        List* list = nullptr;
    };
    static constexpr std::size_t kRecent = 4;
    Recent recent_[kRecent];
    std::size_t nextRecent_ = 0;
};

}  // namespace engine
