/*
 * Turns JSON into trees of scene objects and back. Building takes two passes: BuildNode makes
 * objects and components depth first, files their ids in the LoadContext and queues the component
 * values; ReadFields then applies the queue, once the ids of the whole document are known.
 * Problems are collected in the context under the JSON pointer of their place, and the build goes
 * on with the rest. Instantiate copies the prototypes held by AssetCache and wakes the copies.
 * Save also takes two passes, AssignIds before SaveNode, so that a field can refer to an object
 * written further down.
 */
#include "engine/scene/SceneLoader.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/scene/AssetCache.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Instantiate.h"

namespace engine::SceneLoader {
namespace {
// The keys BuildNode accepts on a plain object. Another key is reported, but the object is still
// built.
constexpr const char* kObjectKeys[] = {"name",     "tag",   "layer",      "active",   "id",     "position",
                                       "rotation", "scale", "components", "children", "prefab", "set"};

// A tree deeper than this is a broken file; building it would exhaust the stack.
constexpr int kMaxDepth = 100;

// Counts the object itself, so a root has depth 1 and its child 2.
int Depth(const Transform& transform) {
    int depth = 1;
    for (const Transform* t = transform.GetParent(); t; t = t->GetParent()) ++depth;
    return depth;
}

// Component values waiting for the second pass. `values` points into the parsed document, which
// must therefore stay alive and unchanged until ReadFields has run; `where` is the JSON pointer
// used in error messages.
struct PendingFields {
    Component* component;
    const ComponentType* type;
    const Json* values;
    std::string where;
};

// Keeps messages short: a dump of 80 bytes becomes its first 57 and three dots, 60 in all, while
// one of exactly 60 is shown whole.
std::string Shown(const Json& value) {
    std::string text = value.dump();
    return text.size() > 60 ? text.substr(0, 57) + "..." : text;
}

// A missing key is no error and leaves `out` as it was. ReadPlacement relies on this to keep the
// values an object already has.
template <class V>
void ReadValue(const Json& node, const char* key, V& out, LoadContext& context, const std::string& where) {
    auto found = node.find(key);
    if (found == node.end()) return;
    std::string expected;
    if (!FieldCodec<V>::Read(*found, out, context, expected))
        context.Error(where + "/" + key, "\"" + std::string(key) + "\" must be " + expected + ", got " + Shown(*found));
}

// Starts from the object's current values and writes them back with the node's changes. One
// function thus serves both a new object and a prefab copy, which keeps the prefab's placement
// wherever the node says nothing.
void ReadPlacement(const Json& node, SceneObject& object, LoadContext& context, const std::string& where) {
    std::string name = object.GetName(), tag = object.GetTag();
    int layer = object.GetLayer();
    bool active = object.IsActiveSelf();
    Transform& t = object.GetTransform();
    glm::vec3 position = t.GetLocalPosition(), rotation = t.GetLocalEulerAngles(), scale = t.GetLocalScale();
    ReadValue(node, "name", name, context, where);
    ReadValue(node, "tag", tag, context, where);
    ReadValue(node, "layer", layer, context, where);
    ReadValue(node, "active", active, context, where);
    ReadValue(node, "position", position, context, where);
    ReadValue(node, "scale", scale, context, where);
    object.SetName(name);
    object.SetTag(tag);
    object.SetLayer(layer);
    object.SetActive(active);
    t.SetLocalPosition(position);
    t.SetLocalScale(scale);
    // Set only when the node gives it, so a rotation copied from a prefab is not put through a
    // conversion to Euler angles and back.
    if (node.contains("rotation")) {
        ReadValue(node, "rotation", rotation, context, where);
        t.SetLocalEulerAngles(rotation);
    }
}

// Objects and components share one range of ids: if an object has id 7, a component with id 7 is
// reported and not registered, and the first holder keeps the id. A node without an id is fine; it
// just cannot be referred to by one.
void RegisterId(const Json& node, Object& target, bool isObject, LoadContext& context, const std::string& where) {
    auto found = node.find("id");
    if (found == node.end()) return;
    std::int64_t id = 0;
    std::string expected;
    if (!ReadNumber(*found, id, expected)) {
        context.Error(where + "/id", "\"id\" must be " + expected + ", got " + Shown(*found));
        return;
    }
    if (context.objects.contains(id) || context.components.contains(id)) {
        context.Error(where + "/id", "id " + std::to_string(id) + " is used twice");
        return;
    }
    // The casts trust `isObject`, so the caller must pass true for a SceneObject and false for a
    // Component; a wrong flag would file a pointer of the wrong type.
    if (isObject)
        context.objects[id] = static_cast<SceneObject*>(&target);
    else
        context.components[id] = static_cast<Component*>(&target);
}

SceneObject* BuildNode(World& world, const Json& node, Transform* parent, LoadContext& context,
                       std::vector<PendingFields>& pending, const std::string& where);

// Copies the prefab's first root under `parent`, then lays the node's own placement, id and "set"
// values over the copy. The node must contain "prefab", which BuildNode has checked. Without a
// usable prefab the result is null; a bad "set" is reported but keeps the object.
SceneObject* BuildPrefabInstance(World& world, const Json& node, Transform* parent, LoadContext& context,
                                 std::vector<PendingFields>& pending, const std::string& where) {
    const Json& path = node["prefab"];
    if (!path.is_string()) {
        context.Error(where + "/prefab", "\"prefab\" must be the path of a prefab, got " + Shown(path));
        return nullptr;
    }
    const AssetCache::Entry* entry = world.GetSystem<AssetCache>().Get(path.get<std::string>());
    if (!entry) {
        context.Error(where + "/prefab", "prefab \"" + path.get<std::string>() + "\" could not be loaded");
        return nullptr;
    }
    SceneObject& object = CloneTree(world, *entry->roots.front(), parent, true);
    ReadPlacement(node, object, context, where);
    // Only the copy's root gets an id in this document. CloneTree is not given the context, so the
    // objects and components inside the prefab are not registered here.
    RegisterId(node, object, true, context, where);
    auto set = node.find("set");
    if (set == node.end()) return &object;
    if (!set->is_object()) {
        context.Error(where + "/set", "\"set\" must map component types to field values");
        return &object;
    }
    const auto& registry = ComponentRegistry::Instance();
    for (auto& [typeName, values] : set->items()) {
        const ComponentType* type = registry.Find(typeName);
        Component* target = nullptr;
        // Looks at the root's own components, not those of its children. The loop does not stop at
        // a match, so with two components of the type the later one is the target.
        if (type)
            for (const auto& c : object.GetComponents())
                if (registry.Find(*c) == type) target = c.get();
        if (!target || !values.is_object()) {
            context.Error(where + "/set/" + typeName, "the prefab's root has no component \"" + typeName + "\"");
            continue;
        }
        // Queued like the fields of a plain component, so these values may also refer to ids found
        // later in the document. Fields not named in "set" keep what the prefab gave them.
        pending.push_back({target, type, &values, where + "/set/" + typeName});
    }
    return &object;
}

// Builds one node and, by recursion, its children. Null means that no object was made: the node is
// no JSON object, or its prefab failed. Faults inside a node are reported and only the faulty part
// is left out.
SceneObject* BuildNode(World& world, const Json& node, Transform* parent, LoadContext& context,
                       std::vector<PendingFields>& pending, const std::string& where) {
    if (!node.is_object()) {
        context.Error(where, "expected an object ({\"name\": ...}), got " + Shown(node));
        return nullptr;
    }
    if (node.contains("prefab")) return BuildPrefabInstance(world, node, parent, context, pending, where);
    for (auto& [key, value] : node.items()) {
        if (std::find(std::begin(kObjectKeys), std::end(kObjectKeys), key) == std::end(kObjectKeys))
            context.Error(where + "/" + key, "unknown key \"" + key + "\" of an object");
    }

    SceneObject& object = world.CreateDormantObject("GameObject", parent);
    ReadPlacement(node, object, context, where);
    RegisterId(node, object, true, context, where);

    if (auto components = node.find("components"); components != node.end()) {
        // Reporting does not end the function: the loop condition tests is_array again, so a wrong
        // type gives no rounds and the children are still read.
        if (!components->is_array()) context.Error(where + "/components", "\"components\" must be an array");
        const auto& registry = ComponentRegistry::Instance();
        for (std::size_t i = 0; components->is_array() && i < components->size(); ++i) {
            const Json& c = (*components)[i];
            const std::string at = where + "/components/" + std::to_string(i);
            // The order of the tests matters, as operator[] on a const value needs a key that
            // exists. An entry that fails one of them gets an empty name, which picks the first of
            // the two messages below.
            const auto typeName = c.is_object() && c.contains("type") && c["type"].is_string()
                                      ? c["type"].get<std::string>()
                                      : std::string();
            const ComponentType* type = registry.Find(typeName);
            if (!type) {
                context.Error(at, typeName.empty() ? "a component needs \"type\""
                                                   : "unknown component type \"" + typeName + "\"");
                continue;
            }
            // Attached now, but its fields wait in `pending`, because they may name ids that have
            // not been read yet.
            Component& added = object.AddComponent(type->Make());
            RegisterId(c, added, false, context, at);
            pending.push_back({&added, type, &c, at});
        }
    }
    if (auto children = node.find("children"); children != node.end()) {
        if (!children->is_array()) context.Error(where + "/children", "\"children\" must be an array");
        // Equality is enough, since each recursion goes down exactly one level from a root at 1.
        // An object at level 100 is itself kept; its children would be at 101 and are not built.
        if (Depth(object.GetTransform()) == kMaxDepth) {
            context.Error(where + "/children", "objects nest at most " + std::to_string(kMaxDepth) +
                                                   " levels deep; these children are left out");
            return &object;
        }
        // The result is ignored on purpose: a child that fails has reported its error, and its
        // siblings are still built.
        for (std::size_t i = 0; children->is_array() && i < children->size(); ++i)
            BuildNode(world, (*children)[i], &object.GetTransform(), context, pending,
                      where + "/children/" + std::to_string(i));
    }
    return &object;
}

// Applies only the keys present, so other fields keep their defaults or the prefab's values. An
// unknown or ill-typed field is reported and the next one is still read.
void ReadFields(const PendingFields& p, LoadContext& context) {
    for (auto& [key, value] : p.values->items()) {
        // These two belong to the component entry and were used by BuildNode, so a field
        // registered under either name would not be read.
        if (key == "type" || key == "id") continue;
        const FieldInfo* field = p.type->Field(key);
        if (!field) {
            context.Error(p.where + "/" + key, p.type->name + " has no field \"" + key + "\"");
            continue;
        }
        std::string expected;
        if (!field->Read(*p.component, value, context, expected))
            context.Error(p.where + "/" + key, "\"" + key + "\" must be " + expected + ", got " + Shown(value));
    }
}

// Writes the keys that BuildNode reads. An object that came from a prefab is written out in full,
// with no "prefab" or "set". The ids of the whole tree must be assigned beforehand.
void SaveNode(const SceneObject& object, SaveContext& ids, Json& out) {
    const Transform& t = object.GetTransform();
    out["name"] = object.GetName();
    out["tag"] = object.GetTag();
    out["layer"] = object.GetLayer();
    out["active"] = object.IsActiveSelf();
    out["id"] = ids.IdOf(&object);
    out["position"] = FieldCodec<glm::vec3>::Write(t.GetLocalPosition(), ids);
    out["rotation"] = FieldCodec<glm::vec3>::Write(t.GetLocalEulerAngles(), ids);
    out["scale"] = FieldCodec<glm::vec3>::Write(t.GetLocalScale(), ids);
    out["components"] = Json::array();
    const auto& registry = ComponentRegistry::Instance();
    for (const auto& c : object.GetComponents()) {
        const ComponentType* type = registry.Find(*c);
        // A component whose type is not registered is left out of the file, though AssignIds gave
        // it a number, so the ids written may have gaps.
        if (!type) continue;
        Json j;
        j["type"] = type->name;
        j["id"] = ids.IdOf(c.get());
        for (const auto& field : type->fields) j[field->Name()] = field->Write(*c, ids);
        out["components"].push_back(std::move(j));
    }
    out["children"] = Json::array();
    for (const Transform* child : t.GetChildren()) {
        Json j;
        SaveNode(child->GetSceneObject(), ids, j);
        out["children"].push_back(std::move(j));
    }
}

// Numbers the tree from 1, parents first. The right side of an assignment is evaluated before the
// left, so size() is taken before operator[] adds the entry: a root gets 0 + 1 = 1, its two
// components 2 and 3, its first child 4.
void AssignIds(const SceneObject& object, SaveContext& ids) {
    ids.ids[&object] = static_cast<std::int64_t>(ids.ids.size()) + 1;
    for (const auto& c : object.GetComponents()) ids.ids[c.get()] = static_cast<std::int64_t>(ids.ids.size()) + 1;
    for (const Transform* child : object.GetTransform().GetChildren()) AssignIds(child->GetSceneObject(), ids);
}
}  // namespace

// Takes both file forms: a scene with "objects", or a single object as in a prefab, whose pointer
// is the empty string. A root that fails is left out of the result while the others are kept.
std::vector<SceneObject*> BuildPrototypes(World& world, const Json& document, LoadContext& context) {
    std::vector<SceneObject*> roots;
    std::vector<PendingFields> pending;
    if (document.is_object() && document.contains("objects")) {
        const Json& objects = document["objects"];
        if (!objects.is_array()) {
            context.Error("/objects", "\"objects\" must be an array of objects");
            return roots;
        }
        for (std::size_t i = 0; i < objects.size(); ++i)
            if (SceneObject* root =
                    BuildNode(world, objects[i], nullptr, context, pending, "/objects/" + std::to_string(i)))
                roots.push_back(root);
    } else if (SceneObject* root = BuildNode(world, document, nullptr, context, pending, "")) {
        roots.push_back(root);
    }
    // Must come after the last root is built: a field in the first root may hold id 7 of an object
    // in the second, which is registered only by then.
    for (const auto& p : pending) ReadFields(p, context);
    return roots;
}

// False does not mean that nothing was added: a scene that loaded with faults is still copied and
// woken, and only the result tells of it.
bool Instantiate(World& world, const std::string& name) {
    const AssetCache::Entry* entry = world.GetSystem<AssetCache>().Get("Scenes/" + name);
    if (!entry) return false;
    const std::vector<const SceneObject*> originals(entry->roots.begin(), entry->roots.end());
    const auto copies = CloneTrees(world, originals, nullptr, false);
    // Waking starts only after all copies exist, so the first one woken already finds the others
    // in place.
    for (SceneObject* copy : copies) world.Awaken(*copy);
    return entry->clean;
}

// Ids are given afresh for each call and do not depend on those in the file the tree came from.
// The result is the single-object form, which BuildPrototypes can read back.
Json Save(const SceneObject& root) {
    SaveContext ids;
    AssignIds(root, ids);
    Json out;
    SaveNode(root, ids, out);
    return out;
}

}  // namespace engine::SceneLoader
