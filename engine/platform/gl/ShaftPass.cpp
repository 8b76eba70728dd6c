#include "engine/platform/gl/ShaftPass.h"

#include <algorithm>

#include "engine/platform/gl/Gl.h"

#include "engine/platform/gl/MeshLibrary.h"
#include "engine/platform/gl/SceneFrame.h"
#include "engine/platform/gl/Shader.h"
#include "engine/platform/gl/ShaderSources.h"
#include "engine/scene/CameraProjection.h"

namespace engine {
namespace {

// One wall as a box from `lowY` to `highY`; side -1 is the left one.
glm::mat4 WallBox(const ShaftSetup& s, float side, float lowY, float highY) {
    glm::mat4 m(1.0f);
    m[0].x = s.thickness;
    m[1].y = highY - lowY;
    m[2].z = s.depth;
    m[3] = glm::vec4(s.centreX + side * (s.halfWidth + s.thickness * 0.5f), 0.5f * (lowY + highY),
                     s.frontZ + s.depth * 0.5f, 1.0f);
    return m;
}

}  // namespace

std::unique_ptr<ShaftPass> ShaftPass::Create(std::string& error) {
    std::unique_ptr<ShaftPass> pass(new ShaftPass());
    pass->shader_ = Shader::Build("shaft", ShaderSources::kLitVertex, ShaderSources::kShaftFragment, error);
    if (!pass->shader_) return nullptr;
    return pass;
}

ShaftPass::~ShaftPass() = default;

void ShaftPass::Append(const SceneFrame& scene, std::vector<InstanceData>& instances) {
    appended_ = scene.shaft.has_value();
    if (!appended_) return;
    const ShaftSetup& s = *scene.shaft;
    const glm::vec3 aim = AimOnPlane(scene.camera.position, scene.camera.rotation, s.frontZ + s.depth);
    // Twice the picture's half height at the back, which covers the nearer, smaller view too.
    const float reach = 2.0f * glm::length(aim - scene.camera.position) / scene.camera.projection[1][1] + s.panelSize;
    // The walls reach `reach` above and below the aim, and no lower than where they end.
    const float lowY = std::max(aim.y - reach, s.bottomY);
    const float highY = aim.y + reach;
    appended_ = highY > lowY;
    if (!appended_) return;
    first_ = instances.size();
    for (const float side : {-1.0f, 1.0f})
        instances.push_back({WallBox(s, side, lowY, highY), glm::vec4(1.0f), glm::vec4(0.0f)});
}

bool ShaftPass::Draw(const SceneFrame& scene, MeshLibrary& meshes) {
    if (!appended_ || !scene.shaft) return false;
    const ShaftSetup& s = *scene.shaft;
    shader_->Use();
    shader_->Set("uViewProjection", scene.camera.projection * scene.camera.view);
    shader_->Set("uShadow", glm::mat4(1.0f));
    shader_->Set("uColor", glm::vec3(s.color));
    shader_->Set("uRimColor", glm::vec3(s.rimColor));
    shader_->Set("uPanelSize", std::max(s.panelSize, 0.01f));
    shader_->Set("uFront", s.frontZ);
    shader_->Set("uCentreX", s.centreX);
    shader_->Set("uHalfWidth", s.halfWidth);
    shader_->Set("uDepth", std::max(s.depth, 0.01f));
    shader_->Set("uDepthShade", std::clamp(s.depthShade, 0.0f, 1.0f));
    shader_->Set("uLightDirection", scene.light.direction);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // Outward faces turn clockwise on the screen in the engine's left-handed space.
    glFrontFace(GL_CW);
    meshes.Draw(PrimitiveKind::Cube, first_, 2);
    return true;
}

}  // namespace engine
