/*
 * Turns one collected scene into a frame by way of a single instance list. DrawScene appends the
 * batches, labels, backdrop and the shaft's and blob shadows' instances to upload_, notes where
 * runs start, and sends the list to the GPU once; the draws then pick runs by offset, so nothing
 * may be appended after the upload. The crowd has an upload of its own. The helpers change
 * blending, depth writes and culling without putting them back, so the order in DrawScene matters
 * and a new step must set the state it needs.
 */
#include "engine/platform/gl/Renderer.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/platform/gl/Gl.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/gl/BlobShadowPass.h"
#include "engine/platform/gl/CrowdPass.h"
#include "engine/platform/gl/MeshLibrary.h"
#include "engine/platform/gl/SceneLighting.h"
#include "engine/platform/gl/Shader.h"
#include "engine/platform/gl/ShaderSources.h"
#include "engine/platform/gl/ShaftPass.h"
#include "engine/platform/gl/SpriteCache.h"
#include "engine/platform/gl/TextRenderer.h"
#include "engine/platform/gl/UiRenderer.h"
#include "engine/scene/CameraProjection.h"

namespace engine {
namespace {

const glm::vec3 kBarColor(0.07f, 0.08f, 0.11f);
// World labels are drawn at their size on the screen, rounded to steps of this many pixels.
constexpr float kLabelPixelStep = 4.0f;
constexpr float kLabelMinPixels = 12.0f, kLabelMaxPixels = 220.0f;

// The backdrop is a quad this big round the camera's aim: it fills any picture the camera makes.
constexpr float kBackdropExtent = 400.0f;
// Shadows lie this far in front of the wall, so the wall never shows through them.
constexpr float kShadowLift = 0.05f;

// Projects the world along (slope.x, slope.y, 1) onto the plane z = `z`.
glm::mat4 ShadowProjection(float z, glm::vec2 slope) {
    // A point moves by the slope times its distance to the plane: with z = 5 and slope (0.5, 0),
    // the point (1, 2, 3) lands at x = 1 + 0.5 * (5 - 3) = 2, giving (2, 2, 5). Column 2 takes out
    // the point's own depth and column 3 puts in the plane's.
    glm::mat4 m(1.0f);
    m[2] = glm::vec4(-slope.x, -slope.y, 0.0f, 0.0f);
    m[3] = glm::vec4(slope.x * z, slope.y * z, z, 1.0f);
    return m;
}

}  // namespace

std::unique_ptr<Renderer> Renderer::Create(std::string& error) {
    // The constructor is private, so std::make_unique could not call it.
    std::unique_ptr<Renderer> r(new Renderer());
    r->lit_ = Shader::Build("lit", ShaderSources::kLitVertex, ShaderSources::kLitFragment, error);
    if (!r->lit_) return nullptr;
    r->sky_ = Shader::Build("sky", ShaderSources::kSkyVertex, ShaderSources::kSkyFragment, error);
    if (!r->sky_) return nullptr;
    r->backdrop_ = Shader::Build("backdrop", ShaderSources::kLitVertex, ShaderSources::kBackdropFragment, error);
    if (!r->backdrop_) return nullptr;
    r->shaft_ = ShaftPass::Create(error);
    if (!r->shaft_) return nullptr;
    r->blobShadows_ = BlobShadowPass::Create(error);
    if (!r->blobShadows_) return nullptr;
    r->crowd_ = CrowdPass::Create(error);
    if (!r->crowd_) return nullptr;
    r->ui_ = UiRenderer::Create(error);
    if (!r->ui_) return nullptr;
    r->meshes_ = std::make_unique<MeshLibrary>();
    r->sprites_ = std::make_unique<SpriteCache>();
    std::string fontError;
    // A missing font is not fatal: text_ stays null, and the frame's own uses of it check for
    // that.
    r->text_ = TextRenderer::Open(fontError);
    if (!r->text_) Log::Error(fontError + "; texts are not drawn");
    // A core profile draws nothing without a bound vertex array, even when the draw reads no
    // attributes, as the sky's doesn't.
    glGenVertexArrays(1, &r->emptyVertexArray_);
    return r;
}

Renderer::~Renderer() { glDeleteVertexArrays(1, &emptyVertexArray_); }

void Renderer::DrawFrame(World& world, glm::ivec2 framebufferSize) {
    stats_ = {};
    const Viewport viewport = LetterboxViewport(framebufferSize);
    // glClear ignores the viewport but obeys the scissor box and the write masks. They are opened
    // first, or state left by earlier drawing could keep old depth or stencil values alive;
    // DrawShadows counts on a stencil of 0.
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, framebufferSize.x, framebufferSize.y);
    glClearColor(kBarColor.r, kBarColor.g, kBarColor.b, 1.0f);
    glDepthMask(GL_TRUE);
    glStencilMask(0xFF);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    // A picture without area, as in a window shrunk to nothing, ends here with the bars cleared
    // and the stats at zero.
    if (viewport.width <= 0 || viewport.height <= 0) return;
    glViewport(viewport.x, viewport.y, viewport.width, viewport.height);

    collector_.Collect(world, {viewport.width, viewport.height}, scene_);
    DrawSky(scene_);
    if (scene_.hasCamera) DrawScene(scene_, viewport);
    ui_->Draw(world, scene_.hasCamera ? &scene_.camera : nullptr, viewport, text_.get(), *sprites_, stats_);
    if (text_) text_->EndFrame();
}

void Renderer::DrawSky(const SceneFrame& scene) {
    // With the depth test off nothing is written to the depth buffer either, so the sky stays
    // behind whatever is drawn next.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    sky_->Use();
    sky_->Set("uTop", SkyTop(scene.camera.background));
    sky_->Set("uBottom", SkyBottom(scene.camera.background));
    glBindVertexArray(emptyVertexArray_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats_.drawCalls;
}

void Renderer::SetLighting(const SceneFrame& scene) {
    SetSceneLighting(*lit_, scene);
    lit_->Set("uTexture", 0);
    lit_->Set("uFlatColor", glm::vec4(0.0f));
}

std::size_t Renderer::AppendBackdrop(const SceneFrame& scene) {
    const BackdropSetup& b = *scene.backdrop;
    const glm::vec3 aim = AimOnPlane(scene.camera.position, scene.camera.rotation, b.z);
    // The unit quad is stretched to 400 across and centred where the camera's aim meets the plane,
    // so it reaches 200 to each side and moves with the camera. The caller must append it before
    // the upload and keep the index for DrawBackdrop.
    glm::mat4 m(1.0f);
    m[0].x = kBackdropExtent;
    m[1].y = kBackdropExtent;
    m[3] = glm::vec4(aim.x, aim.y, b.z, 1.0f);
    upload_.push_back({m, glm::vec4(1.0f), glm::vec4(0.0f)});
    return upload_.size() - 1;
}

void Renderer::DrawBackdrop(const SceneFrame& scene, std::size_t instance) {
    const BackdropSetup& b = *scene.backdrop;
    backdrop_->Use();
    backdrop_->Set("uViewProjection", scene.camera.projection * scene.camera.view);
    // This program is built on the lit vertex shader, so it takes the same shadow matrix; the
    // identity leaves the quad in place.
    backdrop_->Set("uShadow", glm::mat4(1.0f));
    backdrop_->Set("uColor", glm::vec3(b.color));
    backdrop_->Set("uAltColor", glm::vec3(b.altColor));
    backdrop_->Set("uBandColor", glm::vec3(b.bandColor));
    // The lower limits keep a zero or negative tile size or row count from the shader.
    backdrop_->Set("uTileSize", std::max(b.tileSize, 0.01f));
    backdrop_->Set("uRowsPerBand", static_cast<float>(std::max(b.rowsPerBand, 1)));
    backdrop_->Set("uCameraX", scene.camera.position.x);
    glDisable(GL_BLEND);
    // The wall must write its depth, since what is drawn later is tested against it.
    glDepthMask(GL_TRUE);
    glDisable(GL_CULL_FACE);
    meshes_->Draw(PrimitiveKind::Quad, instance, 1);
    ++stats_.drawCalls;
}

void Renderer::DrawShadows(const SceneFrame& scene, const std::vector<Draw>& draws) {
    const BackdropSetup& b = *scene.backdrop;
    // The shadows lie at b.z - 0.05, on the camera's side of a wall seen along +z.
    const glm::mat4 flatten = ShadowProjection(b.z - kShadowLift, b.shadowSlope);
    lit_->Use();
    lit_->Set("uShadow", flatten);
    lit_->Set("uFlatColor", b.shadowColor);
    lit_->Set("uHasTexture", 0);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    // Each pixel is darkened once, however many shapes overlap there.
    glEnable(GL_STENCIL_TEST);
    glStencilFunc(GL_EQUAL, 0, 0xFF);
    // The first shape to reach a pixel finds 0, draws and raises it to 1; the next finds 1 and is
    // refused. A fragment that fails the depth test leaves the count alone.
    glStencilOp(GL_KEEP, GL_KEEP, GL_INCR);
    for (const Draw& draw : draws) {
        // See-through batches cast no shadow.
        if (draw.key.transparent) continue;
        meshes_->Draw(draw.key.mesh, draw.first, draw.count);
        ++stats_.drawCalls;
    }
    // Drawn before the stencil test goes off, so crowd shadows and batch shadows don't darken the
    // same pixel twice.
    stats_.drawCalls += crowd_->DrawFlat(scene, flatten, b.shadowColor);
    glDisable(GL_STENCIL_TEST);
    // The crowd may have left another program in use. The flattening and flat colour must be
    // undone here, because the transparent batches and labels use this program next.
    lit_->Use();
    lit_->Set("uShadow", glm::mat4(1.0f));
    lit_->Set("uFlatColor", glm::vec4(0.0f));
}

void Renderer::AppendLabels(const SceneFrame& scene, const Viewport& viewport) {
    labelDraws_.clear();
    if (!text_) return;
    const glm::vec3 forward = scene.camera.rotation * glm::vec3(0, 0, 1);
    // Pixels that one world unit covers at distance 1: a projection[1][1] of 1.732 (a 60 degree
    // view) in a picture 1000 high gives 866.
    const float focal = scene.camera.projection[1][1] * static_cast<float>(viewport.height) * 0.5f;
    for (const WorldLabel& label : scene.labels) {
        // Depth along the view direction, not the straight distance, because that is what
        // perspective divides by. Labels at or behind the camera are skipped, which also keeps the
        // division below from zero.
        const float distance = glm::dot(label.position - scene.camera.position, forward);
        if (distance <= 0.0f || label.fontSize <= 0.0f) continue;
        const float letterHeight = label.fontSize / kFontUnitsPerWorldUnit * label.scale;
        const float onScreen = letterHeight * focal / distance;
        // With the focal length of 866, a letter 0.5 high at distance 10 covers 43.3 pixels, which
        // rounds to 44. Small camera moves thus keep asking for the same text size.
        const float pixels =
            std::clamp(std::round(onScreen / kLabelPixelStep) * kLabelPixelStep, kLabelMinPixels, kLabelMaxPixels);
        const TextImage image = text_->Get(label.runs, pixels / label.fontSize, label.alignment, true);
        if (!image.texture) continue;
        // Scaled by the rounded size, so rounding changes the sharpness and not the size in the
        // world: an image 88 pixels wide, with letters 0.5 high at 44 pixels, is 88 * 0.5 / 44 = 1
        // unit wide.
        const glm::vec2 size = glm::vec2(image.texture->Size()) * (letterHeight / pixels);
        // The size before the push is the index the label's instance is about to get.
        labelDraws_.push_back({image.texture->Id(), upload_.size()});
        upload_.push_back({BillboardMatrix(label.position, scene.camera.rotation, size),
                           glm::vec4(1, 1, 1, image.alpha), glm::vec4(1, 0, 0, 0)});
    }
}

void Renderer::DrawBatch(const SceneFrame& scene, const Draw& draw) {
    // Texture keys count from 1 and 0 means none, hence the - 1. If the sprite cache gives null,
    // the batch is drawn untextured.
    const GlTexture* texture = draw.key.texture ? sprites_->Asset(scene.textures[draw.key.texture - 1]) : nullptr;
    lit_->Set("uHasTexture", texture ? 1 : 0);
    glBindTexture(GL_TEXTURE_2D, texture ? texture->Id() : 0);
    if (draw.key.transparent) {
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
    } else {
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
    }
    meshes_->Draw(draw.key.mesh, draw.first, draw.count);
    ++stats_.drawCalls;
}

void Renderer::DrawScene(const SceneFrame& scene, const Viewport& viewport) {
    std::vector<Draw> draws;
    upload_.clear();
    scene.batches.ForEach([&](const BatchKey& key, const std::vector<InstanceData>& instances) {
        // The offset is taken before the insert: batches of 3 and 5 instances get first 0 and
        // first 3.
        draws.push_back({key, upload_.size(), instances.size()});
        upload_.insert(upload_.end(), instances.begin(), instances.end());
    });
    AppendLabels(scene, viewport);
    stats_.labels = labelDraws_.size();
    // The 0 without a backdrop is never used, as DrawBackdrop is called under the same condition.
    const std::size_t backdropIndex = scene.backdrop ? AppendBackdrop(scene) : 0;
    shaft_->Append(scene, upload_);
    blobShadows_->Append(scene.blobShadows, upload_);
    stats_.crowd = scene.crowd.Count();
    if (upload_.empty() && stats_.crowd == 0) return;
    meshes_->UploadInstances(upload_.data(), upload_.size() * sizeof(InstanceData));
    stats_.instances = upload_.size() + crowd_->Upload(scene);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    if (scene.backdrop) DrawBackdrop(scene, backdropIndex);
    if (shaft_->Draw(scene, *meshes_)) ++stats_.drawCalls;
    SetLighting(scene);
    // DrawBackdrop turned culling off, so it is set again for the solid meshes.
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // Outward faces turn clockwise on the screen in the engine's left-handed space.
    glFrontFace(GL_CW);
    glActiveTexture(GL_TEXTURE0);
    // Opaque batches go first and write depth, so the transparent ones can be hidden by them and
    // blend over a finished picture.
    for (const Draw& draw : draws)
        if (!draw.key.transparent) DrawBatch(scene, draw);
    stats_.drawCalls += crowd_->DrawBodies(scene);
    // On the backdrop, after what stands in front of it, whose depth then turns away the hidden
    // parts of the shadows before they are worked out.
    if (scene.backdrop) DrawShadows(scene, draws);
    // On the opaque floors, under what is see-through.
    if (blobShadows_->Draw(scene, *meshes_)) ++stats_.drawCalls;
    stats_.drawCalls += crowd_->DrawBlobShadows(scene);
    // The passes in between may use their own programs, and DrawShadows left culling off; the
    // transparent batches need both back.
    lit_->Use();
    glEnable(GL_CULL_FACE);
    for (const Draw& draw : draws)
        if (draw.key.transparent) DrawBatch(scene, draw);

    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    // A gate's number stays readable with the crowd standing in front of it.
    glDisable(GL_DEPTH_TEST);
    lit_->Set("uHasTexture", 1);
    // Each label has a texture of its own, so each takes a draw call of one instance.
    for (const LabelDraw& label : labelDraws_) {
        glBindTexture(GL_TEXTURE_2D, label.texture);
        meshes_->Draw(PrimitiveKind::Quad, label.instance, 1);
        ++stats_.drawCalls;
    }
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
}

}  // namespace engine
