/*
 * Turns the live world into the SceneFrame the renderer draws. The camera comes first, because
 * culling, the crowd's level of detail and its sorting use the view, position, forward and focal
 * length it leaves in the members. Each mesh renderer then ends up in the batches or the crowd and
 * on the way adds to the shadow surfaces and casters; blob shadows are placed once that pass is
 * over. The surfaces, casters and view are renewed on every call, while the logged mesh names and
 * model radii last as long as the collector.
 */
#include "engine/platform/gl/SceneCollector.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleEffect.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/gl/CrowdMesh.h"
#include "engine/platform/gl/ModelLibrary.h"
#include "engine/scene/Backdrop.h"
#include "engine/scene/Camera.h"
#include "engine/scene/CameraProjection.h"
#include "engine/scene/MeshRenderer.h"
#include "engine/scene/ShaftWalls.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RichText.h"

namespace engine {
namespace {

// Alpha from here up counts as opaque, which leaves a little room for rounding just under 1.
constexpr float kOpaque = 0.999f;
// Every primitive fits in a unit cube around its centre.
constexpr float kPrimitiveRadius = 0.8661f;
// Running limbs swing outside the model's resting bounds.
constexpr float kPoseAllowance = 1.25f;
// Emission given to each particle chip; the lit shader moves its colour this far from the lit
// towards the plain one.
constexpr float kParticleGlow = 0.35f;
// Boxes of the course darken this far in from their edges, so a slab reads as solid.
constexpr float kCubeEdge = 0.14f;

// The length of each of the first three columns is the scale along that axis, however the object
// is turned: a scale of (1, 2, 3) gives 3.
float LargestAxis(const glm::mat4& m) {
    return std::max({glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])), glm::length(glm::vec3(m[2]))});
}

// An object already marked for destruction is no longer drawn, even while it is still active and
// enabled.
bool IsDrawn(const Component& c) { return c.IsActiveAndEnabled() && !c.IsDestroyPending(); }

// Prefers the main camera if it is drawn, otherwise takes one the world finds; null when there is
// none, which Collect must handle.
Camera* ViewCamera(World& world) {
    if (Camera* main = Camera::Main(); main && IsDrawn(*main)) return main;
    return world.FindObjectOfType<Camera>();
}

ModelPose PoseOf(const SceneObject& object) {
    const Animator* animator = object.GetComponentInParent<Animator>();
    if (!animator) return {};
    // The trigger counts as running too, so the limbs move even while the animator is still in its
    // entry state.
    const bool running = animator->CurrentState() != animator->entryState || animator->IsTriggerSet("StartRunning");
    return {running, animator->NormalizedTime()};
}

// The top of a box (a unit cube under `m`) that need not line up with the axes.
ShadowSurface TopOf(const glm::mat4& m, const glm::vec4& color) {
    // Summing the absolute axes gives the half size of the upright box around a turned one. A box
    // 2 wide and 1 deep, turned 45 degrees about y, has half.x = 0.5 * (1.414 + 0.707) = 1.06.
    const glm::vec3 half = 0.5f * (glm::abs(glm::vec3(m[0])) + glm::abs(glm::vec3(m[1])) + glm::abs(glm::vec3(m[2])));
    const glm::vec3 centre(m[3]);
    return {centre.x - half.x, centre.x + half.x, centre.z - half.z, centre.z + half.z, centre.y + half.y, color};
}

// Packs the params the lit shader reads: x is the emission and z the width of the darkened edge,
// where 0 turns the darkening off for shapes other than cubes.
InstanceData Instance(const glm::mat4& model, const glm::vec4& color, float emission, PrimitiveKind mesh) {
    return {model, color, glm::vec4(emission, 0.0f, mesh == PrimitiveKind::Cube ? kCubeEdge : 0.0f, 0.0f)};
}

}  // namespace

// The steps below depend on their order: camera before renderers, renderers before blob shadows.
// Clearing the frame first also puts back the default light, which stays when the world has none.
void SceneCollector::Collect(World& world, glm::ivec2 viewportSize, SceneFrame& frame) {
    frame.Clear();
    surfaces_.Clear();
    casters_.clear();
    // The height is held at 1 or more, so a window of no height does not divide by zero.
    const float aspect = static_cast<float>(viewportSize.x) / static_cast<float>(std::max(viewportSize.y, 1));
    if (Camera* camera = ViewCamera(world)) {
        const Transform& t = camera->GetTransform();
        frame.hasCamera = true;
        frame.camera.source = camera;
        frame.camera.position = t.GetPosition();
        frame.camera.rotation = t.GetRotation();
        frame.camera.view = ViewMatrix(frame.camera.position, frame.camera.rotation);
        frame.camera.projection = ProjectionMatrix(camera->fieldOfView, aspect, camera->nearClip, camera->farClip);
        frame.camera.background = camera->backgroundColor;
        // Whether view_ holds a value also tells MaySee and the crowd sort that there is a camera
        // this frame.
        view_.emplace(frame.camera.projection * frame.camera.view);
        cameraPosition_ = frame.camera.position;
        cameraForward_ = frame.camera.rotation * glm::vec3(0, 0, 1);
        // Pixels that one unit covers at depth 1. A projection[1][1] of 1.732 on a picture 1080
        // high gives 1.732 * 540, about 935.
        focalPixels_ = frame.camera.projection[1][1] * static_cast<float>(viewportSize.y) * 0.5f;
    } else {
        // Drops the last frame's frustum; without one nothing is culled and the crowd stays in the
        // order it was gathered.
        view_.reset();
    }
    if (auto* light = world.FindObjectOfType<Light>()) {
        frame.light.direction = light->GetTransform().Forward();
        // The intensity is folded into the colour here, while the ambient passes through unscaled.
        frame.light.color = glm::vec3(light->color) * light->intensity;
        frame.light.ambient = light->ambient;
    }
    if (const auto* backdrop = world.FindObjectOfType<Backdrop>(); backdrop && IsDrawn(*backdrop))
        frame.backdrop = BackdropSetup{backdrop->GetTransform().GetPosition().z,
                                       backdrop->color,
                                       backdrop->altColor,
                                       backdrop->bandColor,
                                       backdrop->tileSize,
                                       backdrop->rowsPerBand,
                                       backdrop->shadowSlope,
                                       backdrop->shadowColor};
    if (const auto* walls = world.FindObjectOfType<ShaftWalls>(); walls && IsDrawn(*walls)) {
        const glm::vec3 at = walls->GetTransform().GetPosition();
        frame.shaft = ShaftSetup{at.x,
                                 at.z,
                                 walls->halfWidth,
                                 walls->depth,
                                 walls->thickness,
                                 walls->color,
                                 walls->rimColor,
                                 walls->panelSize,
                                 walls->depthShade,
                                 walls->bottomY};
    }
    for (const MeshRenderer* renderer : world.FindObjectsOfType<MeshRenderer>())
        if (IsDrawn(*renderer)) AddRenderer(*renderer, frame);
    if (view_) frame.crowd.SortFrontToBack(cameraForward_);
    // Only now are all the surfaces known. Placed during the loop above, a caster visited before
    // the floor under it would miss its shadow.
    PlaceBlobShadows(frame);
    frame.shadowSurfaces = surfaces_.All();
    for (const ParticleEffect* effect : world.FindObjectsOfType<ParticleEffect>()) AddParticles(*effect, frame);
    // A label under a Canvas is left out, as it belongs to the interface and not to the 3D scene.
    for (const RichText* label : world.FindObjectsOfType<RichText>())
        if (IsDrawn(*label) && !label->GetSceneObject().GetComponentInParent<Canvas>()) AddLabel(*label, frame);
}

void SceneCollector::AddLabel(const RichText& label, SceneFrame& frame) {
    const Transform& t = label.GetTransform();
    const glm::vec3 scale = t.GetLossyScale();
    // Only the height scale is kept, without its sign, so a mirrored object does not give a
    // negative text size.
    frame.labels.push_back({label.Runs(), label.fontSize, t.GetPosition(), std::abs(scale.y), label.alignment});
}

void SceneCollector::AddRenderer(const MeshRenderer& renderer, SceneFrame& frame) {
    const Material& material = renderer.GetMaterial();
    const glm::mat4& model = renderer.GetTransform().LocalToWorld();
    // TextureId records the path at once, before culling, so frame.textures can list a texture
    // that no batch uses.
    const BatchKey key{material.color.a < kOpaque, PrimitiveKind::Cube, frame.TextureId(material.texture)};

    if (auto primitive = PrimitiveByName(renderer.mesh)) {
        // The test comes before the shadow calls, so a renderer out of view neither takes nor
        // casts a blob shadow.
        if (!MaySee(model, kPrimitiveRadius)) return;
        if (renderer.receiveShadows) AddShadowSurface(model, material.color);
        AddCaster(renderer);
        frame.batches.Add({key.transparent, *primitive, key.texture},
                          Instance(model, material.color, material.emission, *primitive));
        return;
    }
    const auto parts = FindModel(renderer.mesh);
    if (parts.empty()) {
        // insert reports true only for a name not seen before, so a missing mesh is logged once
        // and not every frame.
        if (reportedMeshes_.insert(renderer.mesh).second)
            Log::Error("MeshRenderer on \"" + renderer.GetSceneObject().GetName() + "\": no mesh or model named \"" +
                       renderer.mesh + "\"; drawing a cube");
        frame.batches.Add(key, Instance(model, material.color, material.emission, key.mesh));
        return;
    }
    // Uses the radius at rest, widened for the poses, so the animator need not be asked about a
    // model out of view.
    if (!MaySee(model, ModelRadius(parts))) return;
    if (renderer.receiveShadows)
        AddShadowSurface(model * PartMatrix(parts.front(), {}), PartColorValue(parts.front().color, material.color));
    // A see-through or textured member keeps its parts: the crowd's mesh has neither. The
    // crowd's blob shadows are laid as it is drawn.
    if (renderer.mesh == kCrowdModel && !key.transparent && key.texture == 0)
        return AddCrowdMember(renderer, model, frame);
    AddCaster(renderer);
    const ModelPose pose = PoseOf(renderer.GetSceneObject());
    for (const ModelPart& part : parts) {
        const glm::vec4 color = PartColorValue(part.color, material.color);
        // A part with a fixed colour of its own goes untextured; only parts coloured by the
        // material take its texture.
        const bool ownColor = part.color != PartColor::Material && part.color != PartColor::MaterialShade;
        // Transparency is decided again for each part, since its colour may have another alpha
        // than the material's.
        frame.batches.Add({color.a < kOpaque, part.mesh, ownColor ? 0u : key.texture},
                          Instance(model * PartMatrix(part, pose), color, material.emission, part.mesh));
    }
}

void SceneCollector::AddCrowdMember(const MeshRenderer& renderer, const glm::mat4& model, SceneFrame& frame) const {
    // Depth along the view direction, not the straight distance, because that is what sets the
    // size on screen.
    const float depth = glm::dot(glm::vec3(model[3]) - cameraPosition_, cameraForward_);
    const auto level =
        static_cast<std::size_t>(CrowdDetailLevel(PixelsPerUnit(LargestAxis(model), depth, focalPixels_)));
    const Material& material = renderer.GetMaterial();
    const float phase = SwingPhase(PoseOf(renderer.GetSceneObject()));
    // The shadow size travels with the instance, as a crowd member never reaches AddCaster. The
    // last value is the swing phase the crowd's vertex shader multiplies its limb angles by.
    frame.crowd.byLevel[level].push_back(
        {model, material.color, glm::vec4(material.emission, renderer.blobShadowSize, 0.0f, phase)});
}

void SceneCollector::AddShadowSurface(const glm::mat4& base, const glm::vec4& color) {
    // A see-through top is drawn after the shadows, so they would land on what shows through it.
    if (color.a >= kOpaque) surfaces_.Add(TopOf(base, color));
}

void SceneCollector::AddCaster(const MeshRenderer& renderer) {
    // A size of zero or less means the renderer casts no blob shadow.
    if (renderer.blobShadowSize > 0.0f)
        casters_.emplace_back(renderer.GetTransform().GetPosition(), renderer.blobShadowSize);
}

void SceneCollector::PlaceBlobShadows(SceneFrame& frame) const {
    if (surfaces_.Empty()) return;
    for (const glm::vec4& caster : casters_)
        if (auto shadow = surfaces_.ShadowOf(glm::vec3(caster), caster.w)) frame.blobShadows.push_back(*shadow);
}

bool SceneCollector::MaySee(const glm::mat4& model, float localRadius) const {
    // With no camera there is nothing to cull against, so everything passes.
    if (!view_) return true;
    // Scaling by the largest axis keeps the sphere big enough for uneven scales: a primitive
    // scaled (1, 4, 1) is tested with 0.8661 * 4 = 3.46. It may keep something just out of view.
    return view_->MaySee(glm::vec3(model[3]), localRadius * LargestAxis(model));
}

// The radius around the model's centre that holds every part at rest, with room for its poses.
float SceneCollector::ModelRadius(std::span<const ModelPart> parts) {
    // The address of the first part is the key, so a model's parts must stay in place and
    // unchanged while the collector lives.
    auto [found, added] = modelRadii_.try_emplace(parts.data(), 0.0f);
    if (!added) return found->second;
    float radius = 0.0f;
    for (const ModelPart& part : parts) {
        const glm::mat4 m = PartMatrix(part, {});
        // A part centred 1 away with a largest axis of 0.5 reaches 1 + 0.433 = 1.433; the pose
        // allowance then makes it 1.79.
        radius = std::max(radius, glm::length(glm::vec3(m[3])) + kPrimitiveRadius * LargestAxis(m));
    }
    found->second = radius * kPoseAllowance;
    return found->second;
}

void SceneCollector::AddParticles(const ParticleEffect& effect, SceneFrame& frame) {
    const auto particles = effect.Particles();
    for (std::size_t i = 0; i < particles.size(); ++i) {
        const Particle& p = particles[i];
        // A particle without a lifetime counts as finished: its size becomes 0 and it is skipped
        // below.
        const float life = p.lifetime > 0.0f ? std::clamp(p.age / p.lifetime, 0.0f, 1.0f) : 1.0f;
        // Shrinks slowly at first and fast at the end: at half its life a chip still has 75 % of
        // its size.
        const float size = p.size * (1.0f - life * life);
        if (size <= 0.0f) continue;
        // Flat chips tumbling about an axis of their own, so a burst glitters like confetti.
        const float seed = static_cast<float>(i) * 2.399f;
        // The fixed z of 0.6 keeps the vector away from zero length, which normalize could not
        // handle.
        const glm::vec3 axis = glm::normalize(glm::vec3(std::sin(seed), std::cos(seed * 1.3f), 0.6f));
        glm::mat4 m = glm::translate(glm::mat4(1.0f), p.position);
        // Adding the seed to the angle starts each chip at a different turn, so chips born
        // together do not spin in step.
        m = glm::rotate(m, p.age * 9.0f + seed, axis);
        m = glm::scale(m, glm::vec3(size, size, size * 0.35f));
        // Chips vanish by shrinking, not by fading, so their alpha is set to 1 and they go into
        // the opaque batch.
        frame.batches.Add({false, PrimitiveKind::Cube, 0},
                          InstanceData{m, glm::vec4(glm::vec3(p.color), 1.0f), glm::vec4(kParticleGlow, 0, 0, 0)});
    }
}

}  // namespace engine
