/*
 * Draws the UI's canvases from back to front as textured quads in screen units. Draw sets the GL
 * state and walks each canvas's graphics; AddImage and AddText work out rectangles and texture
 * coordinates, and AddQuad appends vertices and notes where the texture changes. Flush then
 * uploads the vertices and issues one draw call per stretch of equal texture. It runs once per
 * canvas because the depth is a uniform the canvas's quads share.
 */
#include "engine/platform/gl/UiRenderer.h"

#include <cmath>
#include <cstdint>

#include "engine/input/Input.h"
#include "engine/platform/gl/Gl.h"

#include "engine/core/ComponentClass.h"
#include "engine/core/World.h"
#include "engine/platform/gl/Renderer.h"
#include "engine/platform/gl/Shader.h"
#include "engine/platform/gl/ShaderSources.h"
#include "engine/platform/gl/SpriteCache.h"
#include "engine/platform/gl/TextRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"
#include "engine/ui/UiDrawOrder.h"
#include "engine/ui/UiEvents.h"
#include "engine/ui/UiRect.h"

namespace engine {
namespace {

const void* Offset(std::size_t bytes) { return reinterpret_cast<const void*>(static_cast<std::uintptr_t>(bytes)); }

// The clip depth of a plane `distance` in front of the camera.
float PlaneDepth(const CameraView& camera, float distance) {
    // The projection's forward axis is +z, so a point straight ahead at that distance stands for
    // the whole plane. The clamp keeps a plane outside the near and far range from being clipped
    // away.
    const glm::vec4 clip = camera.projection * glm::vec4(0.0f, 0.0f, distance, 1.0f);
    return glm::clamp(clip.z / clip.w, -1.0f, 1.0f);
}

// Where a block of `size` sits in `rect` for the alignment (0 low / 0.5 middle / 1 high per axis).
glm::vec2 AlignedMin(const Rect& rect, glm::vec2 size, TextAlignment alignment) {
    const int index = static_cast<int>(alignment);
    // The alignments run in rows of three from the top left. Index 5 gives (1, 0.5): a 50 x 20
    // block in a 200 x 100 rect sits 150 right of and 40 above its low corner. A block larger than
    // the rect sticks out on the sides the fraction leaves.
    const glm::vec2 fraction(static_cast<float>(index % 3) * 0.5f, 1.0f - static_cast<float>(index / 3) * 0.5f);
    return rect.min + (rect.Size() - size) * fraction;
}

}  // namespace

std::unique_ptr<UiRenderer> UiRenderer::Create(std::string& error) {
    auto shader = Shader::Build("ui", ShaderSources::kUiVertex, ShaderSources::kUiFragment, error);
    if (!shader) return nullptr;
    // Nothing is generated in GL until the shader has built, so the early return leaves nothing to
    // delete.
    std::unique_ptr<UiRenderer> ui(new UiRenderer());
    ui->shader_ = std::move(shader);
    glGenVertexArrays(1, &ui->vertexArray_);
    glGenBuffers(1, &ui->vertexBuffer_);
    glBindVertexArray(ui->vertexArray_);
    // Must be bound before the pointers are set: each glVertexAttribPointer records the current
    // buffer in the vertex array. The locations 0 to 3 have to agree with kUiVertex.
    glBindBuffer(GL_ARRAY_BUFFER, ui->vertexBuffer_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), Offset(offsetof(UiVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), Offset(offsetof(UiVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(UiVertex), Offset(offsetof(UiVertex, color)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 3, GL_FLOAT, GL_FALSE, sizeof(UiVertex), Offset(offsetof(UiVertex, fill)));
    glBindVertexArray(0);
    return ui;
}

// The GL context must still be current here.
UiRenderer::~UiRenderer() {
    glDeleteBuffers(1, &vertexBuffer_);
    glDeleteVertexArrays(1, &vertexArray_);
}

void UiRenderer::Draw(World& world, const CameraView* camera, const Viewport& viewport, TextRenderer* text,
                      SpriteCache& sprites, RenderStats& stats) {
    const UiEvents* events = world.FindSystem<UiEvents>();
    if (!events) return;
    const glm::vec2 screen = world.GetSystem<InputState>().ScreenSize();
    if (screen.x <= 0 || screen.y <= 0) return;
    // Pixels per screen unit, taken from the height: a viewport 1080 high over a screen of 720
    // units gives 1.5. Text is rasterised at this scale so it is not stretched afterwards.
    const float pixelsPerScreenUnit = static_cast<float>(viewport.height) / screen.y;

    glViewport(viewport.x, viewport.y, viewport.width, viewport.height);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Colour blends by the source's alpha, while alpha itself adds up as coverage: 0.5 over 0.5
    // gives 0.75, where the colour factors would give 0.5.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Quads on one canvas share a depth and rely on draw order, so they leave the depth buffer as
    // it is.
    glDepthMask(GL_FALSE);
    shader_->Use();
    shader_->Set("uScreenSize", screen);
    shader_->Set("uTexture", 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vertexArray_);

    for (const Canvas* canvas : RootCanvasesBackToFront(events->Canvases())) {
        // Only a canvas tied to the camera being drawn is tested against the scene's depth, so
        // nearer objects can cover it. Others go over the picture.
        const bool inScene = camera && canvas->EffectiveRenderMode() == RenderMode::ScreenSpaceCamera &&
                             canvas->worldCamera.Get() == camera->source;
        if (inScene) {
            glEnable(GL_DEPTH_TEST);
            shader_->Set("uDepth", PlaneDepth(*camera, canvas->planeDistance));
        } else {
            glDisable(GL_DEPTH_TEST);
            shader_->Set("uDepth", 0.0f);
        }
        for (const Graphic* graphic : GraphicsBackToFront(*canvas)) {
            // Every graphic every frame: asked of its class, which remembers the answer.
            if (ComponentClass::IsA<Image>(graphic))
                AddImage(static_cast<const Image&>(*graphic), sprites);
            else if (ComponentClass::IsA<TextGraphic>(graphic) && text)
                AddText(static_cast<const TextGraphic&>(*graphic), *text, pixelsPerScreenUnit);
        }
        // Has to come before the next canvas sets uDepth, or these quads would be drawn at that
        // canvas's depth.
        Flush(stats);
    }
    glBindVertexArray(0);
    // A later glClear of the depth buffer would do nothing with the mask still off.
    glDepthMask(GL_TRUE);
}

void UiRenderer::AddImage(const Image& image, SpriteCache& sprites) {
    const glm::vec4 color = image.DrawColor();
    if (color.a <= 0.0f) return;
    const SpriteRef& sprite = image.DisplayedSprite();
    const GlTexture* texture = nullptr;
    glm::vec2 uvMin(0.0f), uvMax(1.0f);
    // Without a sprite the image is a plain rectangle of its colour, with texture 0.
    if (sprite) {
        texture = sprites.Of(*sprite);
        if (!texture) return;  // a missing image draws nothing
        const glm::vec2 size(texture->Size());
        const glm::ivec4 r = sprite->sheetPart ? sprite->rect : glm::ivec4(0, 0, texture->Size());
        // The rect is x, y, width and height in pixels: a 64 x 64 part at (64, 0) of a 256 x 256
        // sheet spans uv (0.25, 0) to (0.5, 0.25).
        uvMin = glm::vec2(r.x, r.y) / size;
        uvMax = glm::vec2(r.x + r.z, r.y + r.w) / size;
    }
    const Rect whole = image.ScreenRect();
    const float amount = image.FillAmount();
    if (amount <= 0.0f) return;
    if (image.fillMethod == FillMethod::Radial360) {
        AddQuad(texture ? texture->Id() : 0, whole.min, whole.max, uvMin, uvMax, color, {0, 0, amount}, {1, 1, amount});
        return;
    }
    // The part is in fractions of the whole rect. Position and uv are cut by the same fractions,
    // so a half-filled bar shows half its picture instead of squeezing all of it in.
    const Rect part = FillRegion(image.fillMethod, amount);
    // Texture rows run down from the top, screen y runs up: the fill's bottom is the uv's bottom.
    const glm::vec2 uvLow(glm::mix(uvMin.x, uvMax.x, part.min.x), glm::mix(uvMax.y, uvMin.y, part.min.y));
    const glm::vec2 uvHigh(glm::mix(uvMin.x, uvMax.x, part.max.x), glm::mix(uvMax.y, uvMin.y, part.max.y));
    AddQuad(texture ? texture->Id() : 0, PointAt(whole, part.min), PointAt(whole, part.max), uvLow, uvHigh, color,
            {0, 0, -1}, {1, 1, -1});
}

void UiRenderer::AddText(const TextGraphic& label, TextRenderer& text, float pixelsPerScreenUnit) {
    const UiFrame frame = FrameOf(label.GetSceneObject());
    std::vector<TextRun> runs;
    if (ComponentClass::IsA<RichText>(&label))
        runs = static_cast<const RichText&>(label).Runs();
    else
        runs.push_back({label.text, {label.DrawColor(), label.fontSize, label.bold}});
    // The label's own scale counts too, so enlarged text is rendered larger. A mirrored label has
    // a negative scale, which Get would answer with no texture.
    const float pixelsPerUnit = std::abs(frame.toScreen.scale.y) * pixelsPerScreenUnit;
    TextImage image = text.Get(runs, pixelsPerUnit, label.alignment, label.outline);
    if (!image.texture) return;
    const Rect box = frame.ScreenRect();
    // Back from pixels to screen units: 150 pixels at 1.5 per unit are 100 units.
    glm::vec2 size = glm::vec2(image.texture->Size()) / pixelsPerScreenUnit;
    // The new scale is rounded down to an eighth, so it does not exceed the fitting one and small
    // width changes reuse a cached text: 1.5 at a fit of 0.7 is 1.05, which becomes 1. A scale
    // below an eighth becomes 0 and draws nothing.
    if (const float fit = FitToWidth(size.x, box.Size().x); fit < 1.0f) {
        // Drawn again at the smaller size, so the letters stay sharp.
        image = text.Get(runs, std::floor(pixelsPerUnit * fit * 8.0f) / 8.0f, label.alignment, label.outline);
        if (!image.texture) return;
        size = glm::vec2(image.texture->Size()) / pixelsPerScreenUnit;
    }
    const glm::vec2 min = AlignedMin(box, size, label.alignment);
    // The runs' colours are already in the texture, so the tint is white with just the shared
    // alpha. The uv's v runs from 1 to 0 because the texture's first row is the top one.
    AddQuad(image.texture->Id(), min, min + size, {0, 1}, {1, 0}, {1, 1, 1, image.alpha}, {0, 0, -1}, {1, 1, -1});
}

void UiRenderer::AddQuad(unsigned texture, glm::vec2 min, glm::vec2 max, glm::vec2 uvLow, glm::vec2 uvHigh,
                         glm::vec4 color, glm::vec3 fillMin, glm::vec3 fillMax) {
    // Closes the batch at the vertex count so far. Quads with textures 5, 5, 7 leave {5, 12} here,
    // and Flush adds {7, 18}. Batches are not sorted by texture, since later quads must cover
    // earlier ones.
    if (!vertices_.empty() && texture != batchTexture_) pending_.push_back({batchTexture_, vertices_.size()});
    batchTexture_ = texture;
    const UiVertex corners[4] = {
        {{min.x, min.y}, {uvLow.x, uvLow.y}, color, {fillMin.x, fillMin.y, fillMin.z}},
        {{max.x, min.y}, {uvHigh.x, uvLow.y}, color, {fillMax.x, fillMin.y, fillMin.z}},
        {{max.x, max.y}, {uvHigh.x, uvHigh.y}, color, {fillMax.x, fillMax.y, fillMax.z}},
        {{min.x, max.y}, {uvLow.x, uvHigh.y}, color, {fillMin.x, fillMax.y, fillMax.z}},
    };
    // Two triangles that share the diagonal from the low to the high corner.
    for (int i : {0, 1, 2, 0, 2, 3}) vertices_.push_back(corners[i]);
}

// Expects the shader and vertex array that Draw has bound. The textures are held by id alone, so
// they must live until this returns.
void UiRenderer::Flush(RenderStats& stats) {
    if (vertices_.empty()) return;
    // The last batch is still open, as AddQuad closes one only when another texture follows.
    pending_.push_back({batchTexture_, vertices_.size()});
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(UiVertex)), vertices_.data(),
                 GL_STREAM_DRAW);
    std::size_t first = 0;
    for (const auto& [texture, end] : pending_) {
        shader_->Set("uHasTexture", texture ? 1 : 0);
        glBindTexture(GL_TEXTURE_2D, texture);
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(first), static_cast<GLsizei>(end - first));
        ++stats.drawCalls;
        first = end;
    }
    // Both lists go together, as the ends in pending_ count into vertices_. batchTexture_ may
    // stay: AddQuad ignores it while there are no vertices.
    vertices_.clear();
    pending_.clear();
}

}  // namespace engine
