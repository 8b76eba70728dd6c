#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "engine/platform/sdl/Letterbox.h"

namespace engine {

class Canvas;
class Graphic;
class Image;
class Shader;
class SpriteCache;
class TextGraphic;
class TextRenderer;
class World;
struct CameraView;
struct RenderStats;

// Draws the UI canvases of a world over the 3D picture, back to front: images (sprites or
// colour blocks, cut by their fill amount), texts and rich texts, each with the alpha of the
// canvas groups above it. A canvas in front of the scene's camera is drawn at its plane
// distance, so the 3D objects nearer than that stay in front. Consecutive quads with the same
// texture share one draw call. Needs a current OpenGL 3.3 context.
class UiRenderer {
public:
    static std::unique_ptr<UiRenderer> Create(std::string& error);
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    // `camera` is the camera the scene was drawn with, or null; `text` may be null (no fonts).
    void Draw(World& world, const CameraView* camera, const Viewport& viewport, TextRenderer* text,
              SpriteCache& sprites, RenderStats& stats);

private:
    struct UiVertex {
        glm::vec2 position;
        glm::vec2 uv;
        glm::vec4 color;
        glm::vec3 fill;  // place in the image (0..1) and the pie's fill amount, or -1 for no pie
    };

    UiRenderer() = default;
    void AddImage(const Image& image, SpriteCache& sprites);
    void AddText(const TextGraphic& label, TextRenderer& text, float pixelsPerScreenUnit);
    void AddQuad(unsigned texture, glm::vec2 min, glm::vec2 max, glm::vec2 uvMin, glm::vec2 uvMax, glm::vec4 color,
                 glm::vec3 fillMin, glm::vec3 fillMax);
    void Flush(RenderStats& stats);

    std::unique_ptr<Shader> shader_;
    unsigned vertexArray_ = 0, vertexBuffer_ = 0;
    std::vector<UiVertex> vertices_;
    unsigned batchTexture_ = 0;
    // Runs of vertices that share a texture: the texture and where the run ends.
    std::vector<std::pair<unsigned, std::size_t>> pending_;
};

}  // namespace engine
