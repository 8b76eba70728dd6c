/*
 * Draws shadows as flat quads that share the frame's instance list with other geometry. Append
 * comes first in a frame: it cuts each shadow to its surface, adds the quads and remembers their
 * range, which Draw then uses for one instanced call. The range is by index, so the instances must
 * keep their places between the two.
 */
#include "engine/platform/gl/BlobShadowPass.h"

#include <algorithm>
#include <optional>

#include "engine/platform/gl/Gl.h"

#include "engine/platform/gl/MeshLibrary.h"
#include "engine/platform/gl/SceneLighting.h"
#include "engine/platform/gl/Shader.h"
#include "engine/platform/gl/ShaderSources.h"

namespace engine {
namespace {

// The shadow's square cut to its surface's edges; nothing when the cut is empty.
std::optional<InstanceData> FlatQuad(const BlobShadow& shadow) {
    const ShadowSurface& s = shadow.surface;
    const float left = std::max(shadow.centre.x - shadow.radius, s.left);
    const float right = std::min(shadow.centre.x + shadow.radius, s.right);
    const float front = std::max(shadow.centre.z - shadow.radius, s.front);
    const float back = std::min(shadow.centre.z + shadow.radius, s.back);
    if (left >= right || front >= back) return std::nullopt;
    // The quad's x stays x, its y runs along z and its facing turns to face up.
    glm::mat4 m(0.0f);
    // Width and middle come from the cut edges: a shadow at x 0 of radius 2 on a surface from -1
    // to 3 runs from -1 to 2, so it is 3 wide with its middle at 0.5.
    m[0].x = right - left;
    m[1].z = back - front;
    m[2].y = 1.0f;
    m[3] = glm::vec4((left + right) * 0.5f, shadow.centre.y + BlobShadowPass::kLift, (front + back) * 0.5f, 1.0f);
    // The uncut centre and radius go along, so the shader can still measure from the shadow's real
    // middle when the quad is cut to one side.
    return InstanceData{m, glm::vec4(glm::vec3(s.color), shadow.strength * BlobShadowPass::kDarkest),
                        glm::vec4(shadow.centre.x, shadow.centre.z, shadow.radius, 0.0f)};
}

}  // namespace

std::unique_ptr<BlobShadowPass> BlobShadowPass::Create(std::string& error) {
    std::unique_ptr<BlobShadowPass> pass(new BlobShadowPass());
    pass->shader_ = Shader::Build("blob shadow", ShaderSources::kLitVertex, ShaderSources::kBlobShadowFragment, error);
    if (!pass->shader_) return nullptr;
    return pass;
}

BlobShadowPass::~BlobShadowPass() = default;

void BlobShadowPass::Append(const std::vector<BlobShadow>& shadows, std::vector<InstanceData>& instances) {
    first_ = instances.size();
    for (const BlobShadow& shadow : shadows)
        if (auto quad = FlatQuad(shadow)) instances.push_back(*quad);
    count_ = instances.size() - first_;
}

bool BlobShadowPass::Draw(const SceneFrame& scene, MeshLibrary& meshes) {
    if (count_ == 0) return false;
    SetSceneLighting(*shader_, scene);
    glEnable(GL_BLEND);
    // GL_MIN compares the colours channel by channel and ignores the blend factors, so none are
    // set.
    glBlendEquation(GL_MIN);
    // Shadows leave no depth behind, so overlapping ones at the same height do not reject each
    // other.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    meshes.Draw(PrimitiveKind::Quad, first_, count_);
    // Blending is put back as later passes expect it, but depth writes and face culling are still
    // off on return.
    glBlendEquation(GL_FUNC_ADD);
    glDisable(GL_BLEND);
    return true;
}

}  // namespace engine
