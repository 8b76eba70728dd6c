/*
 * Derives the sky colours from the camera's background and hands a frame's camera and light to a
 * lit shader.
 */
#include "engine/platform/gl/SceneLighting.h"

#include "engine/platform/gl/SceneFrame.h"
#include "engine/platform/gl/Shader.h"

namespace engine {
namespace {

const glm::vec3 kGroundBounce(0.78f, 0.74f, 0.7f);
// A light's ambient of 0.35 lights the side in shadow to about 60 % of its colour.
constexpr float kAmbientGain = 1.9f;

}  // namespace

glm::vec3 SkyTop(glm::vec4 background) { return glm::vec3(background) * glm::vec3(0.72f, 0.85f, 1.0f); }
// Goes 62 % of the way to white, so even a black background gives a light grey of 0.62.
glm::vec3 SkyBottom(glm::vec4 background) { return glm::mix(glm::vec3(background), glm::vec3(1.0f), 0.62f); }

void SetSceneLighting(Shader& shader, const SceneFrame& scene) {
    // glUniform calls reach the program in use, so this must come before them.
    shader.Use();
    shader.Set("uViewProjection", scene.camera.projection * scene.camera.view);
    shader.Set("uCameraPosition", scene.camera.position);
    shader.Set("uLightDirection", scene.light.direction);
    shader.Set("uLightColor", scene.light.color);
    shader.Set("uAmbient", scene.light.ambient * kAmbientGain);
    shader.Set("uSkyColor", SkyBottom(scene.camera.background));
    shader.Set("uGroundColor", kGroundBounce);
    // The identity leaves the world unflattened; a shadow pass has to set its own matrix after
    // this call.
    shader.Set("uShadow", glm::mat4(1.0f));
}

}  // namespace engine
