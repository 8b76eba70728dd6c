#pragma once
#include <span>
#include <string_view>
#include <vector>

#include "engine/core/SceneObject.h"

namespace engine {

// A copy of the prefab at `path` (e.g. "FallHumanParent", "Prefabs/Stages/Stage_7"), under
// `parent` with its local placement kept. Its life cycle runs before this returns. Null and
// an error naming the asset when it is missing or unreadable.
SceneObject* Instantiate(std::string_view path, Transform* parent = nullptr);

// A copy of a live object and its children. References inside the copy point into the copy;
// references to anything outside stay as they are.
SceneObject& Instantiate(const SceneObject& original, Transform* parent = nullptr);

// The primitive both build on: copies `original`'s tree into `world` as a dormant prototype or
// as a tree awaiting World::Awaken.
SceneObject& CloneTree(World& world, const SceneObject& original, Transform* parent, bool dormant);
// Copies several trees as one (a scene's roots): references between them point into the copies.
std::vector<SceneObject*> CloneTrees(World& world, std::span<const SceneObject* const> originals, Transform* parent,
                                     bool dormant);

}  // namespace engine
