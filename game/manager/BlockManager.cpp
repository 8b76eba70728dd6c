/*
 * Counts down a block's hit points, shows hits on its stack object and swaps the materials of its
 * parts. Damage starts the sinking sequence while hit points remain and otherwise drops the stack;
 * both paths share the list of running tweens. The material setters load through one lookup, which
 * yields null for a path that is no material: renderers are then given null and particles the
 * default colour.
 */
#include "game/manager/BlockManager.h"

#include <algorithm>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/anim/ParticleEffect.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/scene/MeshRenderer.h"
#include "engine/scene/Resources.h"

namespace Vantrel::Manager {
namespace {
constexpr const char* kMaterialKeys[] = {"color", "texture", "emission"};

// A material file is a JSON object of material keys only (a prefab or scene is not one).
bool IsMaterialFile(const std::string& text) {
    // With exceptions switched off, malformed text parses to a discarded value, which is not an
    // object and so is rejected just as an array is. An empty object passes, since it has no
    // foreign key.
    const auto j = nlohmann::json::parse(text, nullptr, false);
    if (!j.is_object()) return false;
    return std::ranges::all_of(j.items(), [](const auto& item) {
        return std::ranges::find(kMaterialKeys, item.key()) != std::end(kMaterialKeys);
    });
}

// Particles take the colour of their material; without one they draw in the default grey.
void SetParticleMaterial(engine::ParticleEffect* effect, const engine::MaterialRef& material) {
    if (!effect) return;
    effect->colors = {material ? material->color : engine::Material::Default()->color};
}
}  // namespace

BlockManager::BlockManager() {
    // Damage starts the sequence by this name, so the spelling must stay the same in both places.
    RegisterSequence("ShowDamageEffet", [this] { return ShowDamageEffet(); });
}

void BlockManager::OnStart() {
    // Fixed at the first start: a reused block keeps the setting of its first use.
    if (auto* collider = GetComponent<engine::Collider>()) collider->isTrigger = BLOCK_HP <= 0;
    if (!StackingBlocks)
        engine::Log::Error("block \"" + GetSceneObject().GetName() +
                           "\": no \"StackingBlocks\" set; hits show nothing");
}

void BlockManager::Damage() {
    // With 3 hit points a hit leaves 2 and starts the sinking; with 1 it leaves 0 and goes on to
    // the drop. A hit on an empty block gives -1, which is set back to 0 below.
    BLOCK_HP = BLOCK_HP - 1;
    if (BLOCK_HP >= 1) {
        StartSequence("ShowDamageEffet");
        return;
    }
    BLOCK_HP = 0;
    for (engine::Tween& tween : sinking) tween.Kill();
    sinking.clear();
    if (!StackingBlocks) return;
    engine::Transform& stack = StackingBlocks->GetTransform();
    const glm::vec3 local = stack.GetLocalPosition();
    stack.SetLocalPosition({local.x, DROPPED_HEIGHT, local.z});
}

engine::Sequence BlockManager::ShowDamageEffet() {
    if (StackingBlocks) {
        // Finished tweens are removed before one is added, so the list does not grow with every
        // hit. Hits less than 0.45 seconds apart overlap, and being relative, two of them lower
        // the stack by 2.
        std::erase_if(sinking, [](const engine::Tween& tween) { return !tween.IsActive(); });
        sinking.push_back(engine::Tween::MoveLocalY(StackingBlocks->GetTransform(), SINK_STEP, SINK_DURATION)
                              .SetRelative()
                              .SetEase(engine::Ease::OutBounce));
    }
    co_await engine::Seconds(SINK_WAIT);
}

engine::MaterialRef BlockManager::LoadMaterialOrNull(std::string_view path) {
    const auto file = engine::Resources::Locate(path, ".json");
    const auto text = file && file->extension() == ".json" ? engine::Resources::ReadText(*file) : std::nullopt;
    if (!text || !IsMaterialFile(*text)) {
        engine::Log::Warning("\"" + std::string(path) +
                             "\" is not a material (expected a material JSON file); clearing");
        return nullptr;
    }
    return engine::Material::Load(path);
}

void BlockManager::setMaterial(int /*hp*/, std::string_view color) {
    auto* renderer = GetComponent<engine::MeshRenderer>();
    if (!renderer) {
        engine::Log::Error("block \"" + GetSceneObject().GetName() + "\": no MeshRenderer to set \"" +
                           std::string(color) + "\" on");
        return;
    }
    renderer->SetMaterial(LoadMaterialOrNull(color));
}

void BlockManager::setMaterialParticle(int hp, std::string_view color) {
    if (hp <= 0) return;
    SetParticleMaterial(GetComponent<engine::ParticleEffect>(), LoadMaterialOrNull(color));
    SetParticleMaterial(subParticle ? subParticle->GetComponent<engine::ParticleEffect>() : nullptr,
                        LoadMaterialOrNull(color));
}

void BlockManager::setMaterialSplat(std::string_view color) {
    auto* renderer = splat ? splat->GetComponent<engine::MeshRenderer>() : nullptr;
    if (!renderer) {
        engine::Log::Error("block \"" + GetSceneObject().GetName() + "\": no splat with a MeshRenderer to set \"" +
                           std::string(color) + "\" on");
        return;
    }
    renderer->SetMaterial(LoadMaterialOrNull(color));
}

void BlockManager::SetScale(int hp) {
    if (!StackingBlocks) return;
    engine::Transform& stack = StackingBlocks->GetTransform();
    const glm::vec3 local = stack.GetLocalPosition();
    // The offset adds to the present z, so a second call moves the stack again. With hp 4 the
    // shift is 6 * 0.3 = 1.8, with hp 12 it is -0.6.
    stack.SetLocalPosition({local.x, local.y, local.z + static_cast<float>(FULL_SCALE_HP - hp) * SCALE_STEP});
}

}  // namespace Vantrel::Manager
