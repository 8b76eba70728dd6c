#pragma once
#include <glm/glm.hpp>

namespace engine {

class Shader;
struct SceneFrame;

// The sky's colours at the top and the bottom of the picture, from the camera's background.
glm::vec3 SkyTop(glm::vec4 background);
glm::vec3 SkyBottom(glm::vec4 background);

// The camera and light uniforms of the shaders that light meshes as the scene's light does.
void SetSceneLighting(Shader& shader, const SceneFrame& scene);

}  // namespace engine
