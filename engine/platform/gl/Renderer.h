#pragma once
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/platform/gl/InstanceBatch.h"
#include "engine/platform/gl/SceneCollector.h"
#include "engine/platform/gl/SceneFrame.h"
#include "engine/platform/sdl/Letterbox.h"

namespace engine {

class World;
class BlobShadowPass;
class CrowdPass;
class MeshLibrary;
class Shader;
class ShaftPass;
class SpriteCache;
class TextRenderer;
class UiRenderer;

struct RenderStats {
    int drawCalls = 0;
    std::size_t instances = 0;  // of every mesh drawn in the 3D scene, shadows, labels and crowd records too
    std::size_t labels = 0;
    std::size_t crowd = 0;  // members of the crowd drawn
};

// Draws a world with OpenGL: the bars round the 9:16 picture, the sky, the backdrop with the
// shadows on it, the shaft's side walls, the 3D scene in instanced batches and the crowd (one
// record a member, CrowdPass) with the blob shadows on its floors, the labels in the scene,
// then the UI canvases. Needs a current
// OpenGL 3.3 context for its whole life.
class Renderer {
public:
    // Null, with the reason in `error`, when the shaders do not build.
    static std::unique_ptr<Renderer> Create(std::string& error);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // The world as it stands, into the current framebuffer of that size in pixels.
    void DrawFrame(World& world, glm::ivec2 framebufferSize);
    const RenderStats& Stats() const { return stats_; }

private:
    Renderer() = default;
    void DrawSky(const SceneFrame& scene);
    void DrawScene(const SceneFrame& scene, const Viewport& viewport);
    void AppendLabels(const SceneFrame& scene, const Viewport& viewport);
    void SetLighting(const SceneFrame& scene);

    struct Draw {
        BatchKey key;
        std::size_t first, count;
    };
    void DrawBatch(const SceneFrame& scene, const Draw& draw);
    // The backdrop's quad goes into the frame's instances; its index comes back.
    std::size_t AppendBackdrop(const SceneFrame& scene);
    void DrawBackdrop(const SceneFrame& scene, std::size_t instance);
    void DrawShadows(const SceneFrame& scene, const std::vector<Draw>& draws);

    struct LabelDraw {
        unsigned texture;
        std::size_t instance;
    };

    std::unique_ptr<Shader> lit_, sky_, backdrop_;
    std::unique_ptr<ShaftPass> shaft_;
    std::unique_ptr<BlobShadowPass> blobShadows_;
    std::unique_ptr<CrowdPass> crowd_;
    std::unique_ptr<MeshLibrary> meshes_;
    std::unique_ptr<TextRenderer> text_;
    std::unique_ptr<SpriteCache> sprites_;
    std::unique_ptr<UiRenderer> ui_;
    unsigned emptyVertexArray_ = 0;
    SceneCollector collector_;
    SceneFrame scene_;
    std::vector<InstanceData> upload_;
    std::vector<LabelDraw> labelDraws_;
    RenderStats stats_;
};

}  // namespace engine
