/*
 * Copies object trees in two passes and then, for the Instantiate calls, wakes the result. The
 * first pass creates objects and components and records each original with its copy; the second
 * clones the serialized fields, using that record to turn references inside the originals into
 * references inside the copies. CloneTree and CloneTrees stop there and leave waking to the
 * caller.
 */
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

// What a clone keeps while it copies. The lists keep their room from one clone to the next, so
// cloning a template thousands of times allocates nothing for them.
struct CloneScratch {
    CloneMap map;
    std::vector<ComponentPair> pairs;
};

// Works depth first, so a parent's copy exists before its children are created under it. Component
// fields are not filled here, since they may refer to objects that come later in the walk.
SceneObject& CopyObjects(World& world, const SceneObject& original, Transform* parent, bool dormant,
                         CloneScratch& scratch) {
    SceneObject& copy = dormant ? world.CreateDormantObject(original.GetName(), parent)
                                : world.CreateObject(original.GetName(), parent, true);
    copy.SetTag(original.GetTag());
    copy.SetLayer(original.GetLayer());
    copy.SetActive(original.IsActiveSelf());
    const Transform& from = original.GetTransform();
    Transform& to = copy.GetTransform();
    to.CopyLocalPlacement(from);
    scratch.map.Add(&original, &copy);

    const auto& registry = ComponentRegistry::Instance();
    copy.ReserveComponents(original.GetComponents().size());
    for (const auto& component : original.GetComponents()) {
        const ComponentType* type = registry.Find(*component);
        // A skipped component gets no entry in the map, so a copied reference to it still points
        // to the original.
        if (!type) {
            Log::Error("object \"" + original.GetName() + "\": a component of an unregistered type is not copied");
            continue;
        }
        Component& added = copy.AddComponent(type->Make());
        scratch.map.Add(component.get(), &added);
        scratch.pairs.push_back({component.get(), &added, type});
    }
    for (const Transform* child : from.GetChildren())
        CopyObjects(world, child->GetSceneObject(), &to, dormant, scratch);
    return copy;
}

// Copies `originals` into `roots` (one slot each).
void CloneInto(World& world, std::span<const SceneObject* const> originals, Transform* parent, bool dormant,
               SceneObject** roots) {
    // Taken rather than shared, so a clone started while this one runs gets lists of its own.
    static thread_local CloneScratch spare;
    CloneScratch scratch = std::move(spare);
    for (std::size_t i = 0; i < originals.size(); ++i)
        roots[i] = &CopyObjects(world, *originals[i], parent, dormant, scratch);
    // Remap searches by halves, so the list must be sorted after the last Add and before the first
    // field is cloned.
    scratch.map.Seal();
    // Only described fields are copied; other members keep what creating the component gave them.
    for (const auto& pair : scratch.pairs)
        for (const auto& field : pair.type->fields) field->Clone(*pair.original, *pair.copy, scratch.map);
    // Clearing drops the pointers of this clone but keeps the room for the next one.
    scratch.map.copies.clear();
    scratch.pairs.clear();
    spare = std::move(scratch);
}
}  // namespace

std::vector<SceneObject*> CloneTrees(World& world, std::span<const SceneObject* const> originals, Transform* parent,
                                     bool dormant) {
    // CloneInto writes by index, so every slot must exist beforehand.
    std::vector<SceneObject*> roots(originals.size());
    CloneInto(world, originals, parent, dormant, roots.data());
    return roots;
}

SceneObject& CloneTree(World& world, const SceneObject& original, Transform* parent, bool dormant) {
    const SceneObject* const originals[] = {&original};
    SceneObject* root = nullptr;
    CloneInto(world, originals, parent, dormant, &root);
    return *root;
}

SceneObject& Instantiate(const SceneObject& original, Transform* parent) {
    World& world = World::Current();
    SceneObject& copy = CloneTree(world, original, parent, false);
    // Waking comes last, so code run by it finds the whole tree with its references already
    // remapped.
    world.Awaken(copy);
    return copy;
}

SceneObject* Instantiate(std::string_view path, Transform* parent) {
    World& world = World::Current();
    const AssetCache::Entry* entry = world.GetSystem<AssetCache>().Get(path);
    if (!entry) return nullptr;
    // Only the asset's first root is copied, and the entry must have at least one.
    SceneObject& copy = CloneTree(world, *entry->roots.front(), parent, false);
    world.Awaken(copy);
    return &copy;
}

}  // namespace engine
