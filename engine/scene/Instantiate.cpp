#include "engine/scene/Instantiate.h"

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/scene/AssetCache.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine {
namespace {
struct ComponentPair {
    const Component* original;
    Component* copy;
    const ComponentType* type;
};

SceneObject& CopyObjects(World& world, const SceneObject& original, Transform* parent, bool dormant, CloneMap& map,
                         std::vector<ComponentPair>& pairs) {
    SceneObject& copy = dormant ? world.CreateDormantObject(original.GetName(), parent)
                                : world.CreateObject(original.GetName(), parent, true);
    copy.SetTag(original.GetTag());
    copy.SetLayer(original.GetLayer());
    copy.SetActive(original.IsActiveSelf());
    const Transform& from = original.GetTransform();
    Transform& to = copy.GetTransform();
    to.SetLocalPosition(from.GetLocalPosition());
    to.SetLocalRotation(from.GetLocalRotation());
    to.SetLocalScale(from.GetLocalScale());
    map.Add(&original, &copy);

    const auto& registry = ComponentRegistry::Instance();
    for (const auto& component : original.GetComponents()) {
        const ComponentType* type = registry.Find(*component);
        if (!type) {
            Log::Error("object \"" + original.GetName() + "\": a component of an unregistered type is not copied");
            continue;
        }
        Component& added = copy.AddComponent(type->create());
        map.Add(component.get(), &added);
        pairs.push_back({component.get(), &added, type});
    }
    for (const Transform* child : from.GetChildren())
        CopyObjects(world, child->GetSceneObject(), &to, dormant, map, pairs);
    return copy;
}

// Objects and components of a tree, so the clone sizes its lists once.
void CountTree(const SceneObject& object, std::size_t& objects, std::size_t& components) {
    ++objects;
    components += object.GetComponents().size();
    for (const Transform* child : object.GetTransform().GetChildren())
        CountTree(child->GetSceneObject(), objects, components);
}
}  // namespace

std::vector<SceneObject*> CloneTrees(World& world, std::span<const SceneObject* const> originals, Transform* parent,
                                     bool dormant) {
    std::size_t objects = 0, components = 0;
    for (const SceneObject* original : originals) CountTree(*original, objects, components);
    CloneMap map;
    map.copies.reserve(objects + components);
    std::vector<ComponentPair> pairs;
    pairs.reserve(components);
    std::vector<SceneObject*> roots;
    roots.reserve(originals.size());
    for (const SceneObject* original : originals)
        roots.push_back(&CopyObjects(world, *original, parent, dormant, map, pairs));
    map.Seal();
    for (const auto& pair : pairs)
        for (const auto& field : pair.type->fields) field->Clone(*pair.original, *pair.copy, map);
    return roots;
}

SceneObject& CloneTree(World& world, const SceneObject& original, Transform* parent, bool dormant) {
    const SceneObject* const originals[] = {&original};
    return *CloneTrees(world, originals, parent, dormant).front();
}

SceneObject& Instantiate(const SceneObject& original, Transform* parent) {
    World& world = World::Current();
    SceneObject& copy = CloneTree(world, original, parent, false);
    world.Awaken(copy);
    return copy;
}

SceneObject* Instantiate(std::string_view path, Transform* parent) {
    World& world = World::Current();
    const AssetCache::Entry* entry = world.GetSystem<AssetCache>().Get(path);
    if (!entry) return nullptr;
    SceneObject& copy = CloneTree(world, *entry->roots.front(), parent, false);
    world.Awaken(copy);
    return &copy;
}

}  // namespace engine
