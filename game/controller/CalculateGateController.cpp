/*
 * Sets up an arithmetic gate's look and reacts when the player goes through it. At start the three
 * configured numbers decide the kind, and the kind picks the sign, the material and the number on
 * the label. During play, the player's touch marks the gate as passed, shrinks it and plays its
 * particle burst.
 */
#include "game/controller/CalculateGateController.h"

#include <algorithm>
#include <limits>

#include "engine/anim/ParticleEffect.h"
#include "engine/anim/Tween.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Material.h"
#include "engine/scene/MeshRenderer.h"
#include "engine/ui/RichText.h"
#include "game/util/AppUtil.h"

namespace Vantrel::Controller {
namespace {
struct KindLook {
    const char* sign;
    const char* material;
};

// Indexed by CalculateGateKind, so the rows must stay in the enum's order, as must the shown array
// in OnStart.
constexpr KindLook kLooks[] = {
    {"x", "Material/Gate_Positive"},  // Multiplication
    {"÷", "Material/Gate_Negative"},  // Division
    {"+", "Material/Gate_Positive"},  // Addition
    {"-", "Material/Gate_Negative"},  // Subtraction
};

const KindLook& LookOf(CalculateGateKind kind) { return kLooks[static_cast<int>(kind)]; }
}  // namespace

CalculateGateKind CalculateGateController::Kind() const {
    // The order settles gates with several numbers set: M = 2 with A = 10 is a multiplication
    // gate.
    if (MultiplicationGateNumber >= 1) return CalculateGateKind::Multiplication;
    if (DivisionGateNumber >= 1) return CalculateGateKind::Division;
    if (AdditionGateNumber >= 1) return CalculateGateKind::Addition;
    return CalculateGateKind::Subtraction;
}

void CalculateGateController::OnStart() {
    isPassed = false;
    const CalculateGateKind kind = Kind();
    // -A of the lowest 32-bit number does not fit: it shows the highest.
    const std::int32_t negated = -std::max(AdditionGateNumber, -std::numeric_limits<std::int32_t>::max());
    // A = -5 puts 5 here, and the sign in front makes the label "-5".
    const std::int32_t shown[] = {MultiplicationGateNumber, DivisionGateNumber, AdditionGateNumber, negated};
    kigou = LookOf(kind).sign;
    gateHP = shown[static_cast<int>(kind)];
    if (gateGameObject)
        if (auto* renderer = gateGameObject->GetComponentInChildren<engine::MeshRenderer>())
            renderer->SetMaterial(engine::Material::Load(LookOf(kind).material));
    // Just a subtraction gate with A = 0 gets here, as the other kinds need at least 1; its label
    // reads "-1".
    if (gateHP == 0) gateHP = 1;
    if (HpTextTop) HpTextTop->text = kigou + std::to_string(gateHP);
}

void CalculateGateController::OnTriggerBegin(engine::Collider& other) {
    if (!other.GetSceneObject().CompareTag("Player") || !AppUtil::IS_PLAYING) return;
    isPassed = true;
    if (GateGameObject) engine::Tween::Scale(GateGameObject->GetTransform(), glm::vec3(0.0f), GATE_SHRINK_TIME);
    // The cell bursts as it shrinks away with its label, so the pass reads at a glance.
    if (auto* burst = GetSceneObject().GetComponentInChildren<engine::ParticleEffect>()) burst->Play();
}

}  // namespace Vantrel::Controller
