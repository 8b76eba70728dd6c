#pragma once
#include <string>
#include <vector>

#include "engine/scene/Fields.h"

namespace engine {

class World;

// The one JSON form of scenes, prefabs and clones:
//   object  = { "name", "tag", "layer", "active", "id", "position", "rotation" (Euler degrees),
//               "scale", "components": [ { "type": "Name", "id": 7, field: value, ... } ],
//               "children": [ object, ... ] }
//           | { "prefab": "Path/Of/Prefab", "name", "tag", "active", "id", "position", "rotation",
//               "scale", "set": { "ComponentType": { field: value } } }
//   prefab  = object;  scene = { "objects": [ object, ... ] }
// References between fields are ids of objects or components of the same file.
namespace SceneLoader {
// Builds the dormant prototype roots of a parsed file. Errors go into context.errors.
std::vector<SceneObject*> BuildPrototypes(World& world, const Json& document, LoadContext& context);

// Instantiates the scene asset "Scenes/<name>" into the world; false when missing or bad.
bool Instantiate(World& world, const std::string& name);

// The file form of a tree (for tools and round trips): ids are assigned in tree order.
Json Save(const SceneObject& root);
}  // namespace SceneLoader

}  // namespace engine
