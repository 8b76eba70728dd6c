/*
 * Turns course pieces of the current world into flat x/y boxes that steering can compare with a
 * player position, and predicts the crowd a gate leaves. Read rebuilds the lists from nothing and
 * measures each piece where it stands at that moment, so pieces that move or get passed need a
 * fresh Read. Gate entries point at the live controllers, so use them only while those objects
 * exist.
 */
#include "app/autoplay/CourseMap.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "game/controller/CalculateGateController.h"
#include "game/controller/ChainSawController.h"
#include "game/controller/CoinController.h"
#include "game/controller/PendulumController.h"

namespace app {
namespace {
using Vantrel::Controller::CalculateGateController;
using Vantrel::Controller::CalculateGateKind;
using Vantrel::Controller::ChainSawController;
using Vantrel::Controller::PendulumController;

// The world box around the object's box or sphere collider; course pieces stand upright, so the
// box itself is not turned.
CourseSpan SpanOf(const engine::SceneObject& object) {
    const engine::Transform& t = object.GetTransform();
    const glm::vec3 scale = glm::abs(t.GetLossyScale());
    // With neither collider, a box one unit wide around the object's position is used, whatever
    // its scale.
    glm::vec3 half{0.5f}, center{0.0f};
    if (const auto* box = object.GetComponent<engine::BoxCollider>()) {
        half = box->size * scale * 0.5f;
        center = box->center;
    } else if (const auto* sphere = object.GetComponent<engine::SphereCollider>()) {
        // The largest axis scale counts for every side: radius 0.5 at scale (1, 2, 1) gives a half
        // size of 1.
        half = glm::vec3(sphere->radius * std::max({scale.x, scale.y, scale.z}));
        center = sphere->center;
    }
    const glm::vec3 c = t.GetPosition() + t.GetRotation() * (center * scale);
    return {c.x - half.x, c.x + half.x, c.y - half.y, c.y + half.y};
}

// A pendulum covers the whole of its swing: the bob's box around the hinge, out to either side.
CourseSpan SwingSpanOf(const engine::SceneObject& object, const PendulumController& pendulum) {
    const CourseSpan bob = SpanOf(object);
    if (!pendulum.Hinge) return bob;
    const glm::vec3 hinge = pendulum.Hinge->GetTransform().GetPosition();
    const float radius = (bob.right - bob.left) * 0.5f;
    const glm::vec2 centre{(bob.left + bob.right) * 0.5f, (bob.bottom + bob.top) * 0.5f};
    const float arm = glm::length(centre - glm::vec2(hinge));
    const float swing = glm::radians(PendulumController::SWING_ANGLE);
    // The bob is farthest out and highest at the ends of the swing, and lowest straight under the
    // hinge. With arm 4, radius 0.5 and a 30 degree swing, reach is 2.5 and the box runs from 4.5
    // to about 2.96 below the hinge.
    const float reach = arm * std::sin(swing) + radius;
    return {hinge.x - reach, hinge.x + reach, hinge.y - arm - radius, hinge.y - arm * std::cos(swing) + radius};
}
}  // namespace

void CourseMap::Read() {
    gates.clear();
    hazards.clear();
    coins.clear();
    const engine::World& world = engine::World::Current();
    // Passed gates stay listed with their flag, whereas passed saws and pendulums are dropped.
    world.ForEachObjectWithTag("CalculateGate", [this](const engine::SceneObject& object) {
        if (const auto* gate = object.GetComponent<CalculateGateController>())
            gates.push_back({SpanOf(object), gate, gate->isPassed});
    });
    world.ForEachObjectWithTag("ChainSaw", [this](const engine::SceneObject& object) {
        if (const auto* saw = object.GetComponent<ChainSawController>(); saw && !saw->isPassed)
            hazards.push_back({SpanOf(object), true, true});
    });
    world.ForEachObjectWithTag("Pendulum", [this](const engine::SceneObject& object) {
        if (const auto* pendulum = object.GetComponent<PendulumController>(); pendulum && !pendulum->isPassed)
            hazards.push_back({SwingSpanOf(object, *pendulum), false, true});
    });
    world.ForEachObjectWithTag("EndWall", [this](const engine::SceneObject& object) {
        hazards.push_back({SpanOf(object), true, false});
    });
    world.ForEachObjectOfType<CoinController>([this](const CoinController& coin) {
        if (!coin.isCorrected) coins.push_back(SpanOf(coin.GetSceneObject()));
    });
}

std::int64_t CrowdAfter(const CalculateGateController& gate, std::int64_t crowd) {
    switch (gate.Kind()) {
        case CalculateGateKind::Multiplication:
            // A factor below 1 leaves the crowd as it was.
            return std::max<std::int64_t>(crowd, crowd * gate.MultiplicationGateNumber);
        // Whole-number division drops the remainder: 7 by 2 leaves 3.
        case CalculateGateKind::Division: return crowd / gate.DivisionGateNumber;
        case CalculateGateKind::Addition: return crowd + gate.AdditionGateNumber;
        case CalculateGateKind::Subtraction: break;
    }
    // The number is added here too, so it takes away only when negative: -8 on a crowd of 5 gives
    // -3, held at 0.
    return std::max<std::int64_t>(crowd + gate.AdditionGateNumber, 0);
}

}  // namespace app
