#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/platform/gl/CrowdDetail.h"
#include "engine/platform/gl/InstanceBatch.h"
#include "engine/scene/BlobShadows.h"
#include "engine/ui/RichTextParser.h"
#include "engine/ui/TextGraphic.h"

namespace engine {

class Camera;

struct CameraView {
    const Camera* source = nullptr;
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    glm::vec4 background{0.45f, 0.72f, 0.95f, 1.0f};
};

struct LightSetup {
    glm::vec3 direction{0.35f, -0.8f, 0.5f};  // the way the light travels
    glm::vec3 color{1.0f, 0.97f, 0.9f};
    float ambient = 0.35f;
};

// The wall behind the course, as the frame draws it.
struct BackdropSetup {
    float z = 0.0f;
    glm::vec4 color{0.0f}, altColor{0.0f}, bandColor{0.0f};
    float tileSize = 4.0f;
    int rowsPerBand = 4;
    glm::vec2 shadowSlope{0.0f};
    glm::vec4 shadowColor{0.0f};
};

// The side walls of the shaft, as the frame draws them.
struct ShaftSetup {
    float centreX = 0.0f, frontZ = 0.0f;
    float halfWidth = 12.0f, depth = 7.5f, thickness = 8.0f;
    glm::vec4 color{0.0f}, rimColor{0.0f};
    float panelSize = 3.0f;
    float depthShade = 0.5f;
    float bottomY = -1.0e6f;
};

// Font size units per world unit of letter height: a 3D label of size 36 stands 3.6 units tall.
inline constexpr float kFontUnitsPerWorldUnit = 10.0f;

// A rich text label in the 3D scene, centred at its object and turned to face the camera.
struct WorldLabel {
    std::vector<TextRun> runs;
    float fontSize = 36.0f;
    glm::vec3 position{0.0f};
    float scale = 1.0f;  // the object's scale across the picture
    TextAlignment alignment = TextAlignment::MiddleCenter;
};

// The frame's crowd members (CrowdMesh.h), one instance each, by level of detail. An instance's
// params are (emission, blob shadow size, 0, swing phase).
struct CrowdInstances {
    std::array<std::vector<InstanceData>, kCrowdDetailLevels> byLevel;

    void Clear();
    std::size_t Count() const;
    // Nearest first along the camera's `forward`, so the depth test turns away the hidden
    // members of a dense crowd before their pixels are lit.
    void SortFrontToBack(glm::vec3 forward);
};

// What one frame draws of the 3D scene, gathered from the world without touching OpenGL.
struct SceneFrame {
    bool hasCamera = false;
    CameraView camera;
    LightSetup light;
    std::optional<BackdropSetup> backdrop;
    std::optional<ShaftSetup> shaft;
    InstanceBatches batches;
    CrowdInstances crowd;
    // The blob shadows of what is drawn on its own; the crowd's are laid on `shadowSurfaces`
    // as it is drawn.
    std::vector<BlobShadow> blobShadows;
    std::vector<ShadowSurface> shadowSurfaces;
    // Texture asset paths of the frame; a batch's texture n > 0 is textures[n - 1].
    std::vector<std::string> textures;
    std::vector<WorldLabel> labels;

    void Clear();
    std::uint32_t TextureId(const std::string& path);
};

}  // namespace engine
