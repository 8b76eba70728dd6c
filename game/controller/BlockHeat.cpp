/*
 * Turns the time left on the countdown into a heat from 0 to 1 and shows it on the renderers under
 * this object. OnStart gathers them with the materials they carry. Each update works out the heat,
 * then either puts the cold materials back or advances the pulse and recolours a hot copy kept per
 * face. The cold materials are only read, so other objects drawn with them keep their look.
 */
#include "game/controller/BlockHeat.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "engine/anim/ParticleEffect.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace Vantrel::Controller {
namespace {
constexpr float kTurn = 6.2831853f;
}  // namespace

float BlockHeat::HeatAt(float timeLeft, float countdownTime) {
    const float warming = countdownTime + 1.0f;
    if (warming <= 0.0f) return timeLeft <= 0.0f ? 1.0f : 0.0f;
    // With a countdownTime of 3 the warming lasts 4 seconds: at 2 left the share is 0.5 and the
    // heat 0.25, at 1 left they are 0.75 and about 0.56.
    const float share = 1.0f - std::clamp(timeLeft / warming, 0.0f, 1.0f);
    return share * share;
}

glm::vec3 BlockHeat::ColourAt(const glm::vec3& cold, float heat) const {
    const glm::vec3 ramp[] = {cold, glm::vec3(emberColor), glm::vec3(hotColor), glm::vec3(whiteHot)};
    constexpr int kSteps = static_cast<int>(std::size(ramp)) - 1;
    const float along = std::clamp(heat, 0.0f, 1.0f) * kSteps;
    // Heat 0.5 gives 1.5, halfway from ember to hot. Heat 1 gives 3, and the cap holds the step at
    // 2 so that step + 1 stays inside the ramp and the mix lands on whiteHot.
    const int step = std::min(static_cast<int>(along), kSteps - 1);
    return glm::mix(ramp[step], ramp[step + 1], along - static_cast<float>(step));
}

void BlockHeat::OnStart() {
    countdown = engine::FindObjectOfType<Manager::TimeManager>();
    for (engine::MeshRenderer* renderer : GetSceneObject().GetComponentsInChildren<engine::MeshRenderer>(true))
        faces.push_back({renderer, renderer->material, nullptr});
}

void BlockHeat::OnUpdate() {
    heat = countdown ? HeatAt(countdown->timeCount, countdown->COWNTDOWN_TIME) : std::clamp(steadyHeat, 0.0f, 1.0f);
    if (heat <= 0.0f) {
        for (Face& face : faces) Cool(face);
        burst = false;
        pulseTurns = 0.0f;
        return;
    }
    // Summed frame by frame because the rate changes with the heat: total time multiplied by the
    // current rate would make the pulse jump.
    pulseTurns += engine::Time::Delta() * (SLOW_PULSE + (FAST_PULSE - SLOW_PULSE) * heat);
    const glm::vec3 at = GetTransform().GetPosition();
    const float pulse = 0.5f + 0.5f * std::sin(kTurn * (pulseTurns - PULSE_WAVE * (at.x + at.y + at.z)));
    for (Face& face : faces) Glow(face, pulse);
    if (countdown && countdown->timeCount <= 0.0f && !burst) {
        burst = true;
        if (auto* sparks = GetComponent<engine::ParticleEffect>()) sparks->Play();
    }
}

void BlockHeat::Glow(Face& face, float pulse) const {
    engine::MeshRenderer* renderer = face.renderer.Get();
    if (!renderer) return;
    // Someone gave the face another material: that is its cold look from now on.
    if (renderer->material != face.hot && renderer->material != face.cold) {
        face.cold = renderer->material;
        face.hot.reset();
    }
    const engine::Material& cold = face.cold ? *face.cold : *engine::Material::Default();
    if (!face.hot) face.hot = std::make_shared<engine::Material>(cold);
    const float throb = 1.0f - pulseDepth + pulseDepth * pulse;
    face.hot->color = glm::vec4(ColourAt(glm::vec3(cold.color), heat * throb), cold.color.a);
    face.hot->emission = std::max(cold.emission, maxGlow * heat * throb);
    renderer->SetMaterial(face.hot);
}

void BlockHeat::Cool(Face& face) {
    engine::MeshRenderer* renderer = face.renderer.Get();
    // A face that was given another material while hot keeps that one.
    if (renderer && renderer->material == face.hot) renderer->SetMaterial(face.cold);
}

}  // namespace Vantrel::Controller
