/*
 * Files a world's objects by tag in creation order, appending new ones and putting null where one
 * leaves. A filed object remembers its list and slot, so removal needs neither its tag nor a
 * search, and whatever shifts entries must renumber them.
 */
#include "engine/core/TagIndex.h"

#include <algorithm>

#include "engine/core/SceneObject.h"

namespace engine {

void TagIndex::Add(SceneObject& object) {
    List& list = ListOf(object.GetTag());
    const std::uint64_t id = object.GetInstanceID();
    object.tagList_ = &list;
    if (id > list.newest) {
        list.newest = id;
        object.tagSlot_ = list.objects.size();
        list.objects.push_back(&object);
        return;
    }
    // An older object given this tag: it goes in at its place by creation.
    Compact(list);
    // The holes are gone by now, which the search needs: its comparison dereferences the entries
    // it meets.
    const auto at = std::lower_bound(list.objects.begin(), list.objects.end(), id,
                                     [](const SceneObject* o, std::uint64_t key) { return o->GetInstanceID() < key; });
    const auto from = static_cast<std::size_t>(at - list.objects.begin());
    list.objects.insert(at, &object);
    Renumber(list, from);
}

void TagIndex::Remove(SceneObject& object) {
    if (!object.tagList_) return;
    List& list = *object.tagList_;
    list.objects[object.tagSlot_] = nullptr;
    object.tagList_ = nullptr;
    // With four slots, two departures leave holes (2 and 4 are not above 4); the third gives 6 and
    // compacts the list.
    if (++list.holes * 2 > list.objects.size()) Compact(list);
}

TagIndex::List& TagIndex::ListOf(const std::string& tag) {
    for (const Recent& recent : recent_)
        if (recent.list && *recent.name == tag) return *recent.list;
    // Map nodes keep their address when the table grows, so the pointers held in recent_ and in
    // the objects stay good.
    auto& [name, list] = *lists_.try_emplace(tag).first;
    recent_[nextRecent_++ % kRecent] = {&name, &list};
    return list;
}

std::span<SceneObject* const> TagIndex::Objects(std::string_view tag) const {
    auto found = lists_.find(tag);
    if (found == lists_.end()) return {};
    return found->second.objects;
}

void TagIndex::Compact(List& list) {
    if (list.holes == 0) return;
    std::erase(list.objects, nullptr);
    list.holes = 0;
    Renumber(list, 0);
}

void TagIndex::Renumber(List& list, std::size_t from) {
    for (std::size_t i = from; i < list.objects.size(); ++i) list.objects[i]->tagSlot_ = i;
}

}  // namespace engine
