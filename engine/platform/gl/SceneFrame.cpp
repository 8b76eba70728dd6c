/*
 * Empties a frame's lists for reuse, orders its crowd by depth and numbers its textures.
 */
#include "engine/platform/gl/SceneFrame.h"

#include <algorithm>

namespace engine {

void SceneFrame::Clear() {
    hasCamera = false;
    camera = {};
    light = {};
    backdrop.reset();
    shaft.reset();
    batches.Clear();
    crowd.Clear();
    blobShadows.clear();
    shadowSurfaces.clear();
    textures.clear();
    labels.clear();
}

void CrowdInstances::Clear() {
    for (auto& level : byLevel) level.clear();
}

std::size_t CrowdInstances::Count() const {
    std::size_t count = 0;
    for (const auto& level : byLevel) count += level.size();
    return count;
}

void CrowdInstances::SortFrontToBack(glm::vec3 forward) {
    // The camera's own position is left out, since it would shift every depth by the same amount
    // and leave the order alone.
    const auto depth = [forward](const InstanceData& i) { return glm::dot(glm::vec3(i.model[3]), forward); };
    for (auto& level : byLevel)
        std::sort(level.begin(), level.end(),
                  [&](const InstanceData& a, const InstanceData& b) { return depth(a) < depth(b); });
}

// Returns the place in `textures` plus one, with 0 for no texture: the third new path gets 3, and
// asking again gives 3 again. Numbers hold only until Clear.
std::uint32_t SceneFrame::TextureId(const std::string& path) {
    if (path.empty()) return 0;
    auto found = std::find(textures.begin(), textures.end(), path);
    if (found == textures.end()) found = textures.insert(textures.end(), path);
    return static_cast<std::uint32_t>(found - textures.begin()) + 1;
}

}  // namespace engine
