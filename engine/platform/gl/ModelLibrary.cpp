#include "engine/platform/gl/ModelLibrary.h"

#include <array>
#include <cmath>
#include <numbers>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Transform.h"

namespace engine {
namespace {

using P = PrimitiveKind;
using C = PartColor;

const std::vector<ModelPart> kHuman = {
    {P::SmallCapsule, {0, 0.06f, 0}, {}, {}, {0.3f, 0.17f, 0.22f}, C::Material},             // body
    {P::SmallSphere, {0, 0.35f, 0}, {}, {}, {0.26f, 0.26f, 0.26f}, C::Skin},                  // head
    {P::SmallCapsule, {-0.19f, 0.17f, 0}, {0, 0, -18}, {0, -0.12f, 0}, {0.09f, 0.12f, 0.09f}, C::Material, 50},
    {P::SmallCapsule, {0.19f, 0.17f, 0}, {0, 0, 18}, {0, -0.12f, 0}, {0.09f, 0.12f, 0.09f}, C::Material, -50},
    {P::SmallCapsule, {-0.075f, -0.1f, 0}, {}, {0, -0.17f, 0}, {0.11f, 0.16f, 0.11f}, C::MaterialShade, -45},
    {P::SmallCapsule, {0.075f, -0.1f, 0}, {}, {0, -0.17f, 0}, {0.11f, 0.16f, 0.11f}, C::MaterialShade, 45},
};

// Deeper below than the 0.6 it stands on, so it reads as a solid slab from above.
const std::vector<ModelPart> kGateFloor = {
    {P::Cube, {0, -0.25f, 0}, {}, {}, {6.0f, 1.1f, 3.0f}, C::Material},
    {P::Cube, {0, -0.25f, -1.5f}, {}, {}, {6.1f, 1.2f, 0.2f}, C::MaterialShade},
    {P::Cube, {-3.0f, -0.25f, 0}, {}, {}, {0.2f, 1.2f, 3.0f}, C::MaterialShade},
    {P::Cube, {3.0f, -0.25f, 0}, {}, {}, {0.2f, 1.2f, 3.0f}, C::MaterialShade},
};

const std::vector<ModelPart> kCalculateGate = {
    {P::Cube, {}, {}, {}, {4.0f, 0.15f, 3.0f}, C::Material},
    {P::Cube, {-2.05f, 0, 0}, {}, {}, {0.2f, 0.3f, 3.2f}, C::Metal},
    {P::Cube, {2.05f, 0, 0}, {}, {}, {0.2f, 0.3f, 3.2f}, C::Metal},
    {P::Cube, {0, 0, -1.55f}, {}, {}, {4.3f, 0.3f, 0.2f}, C::Metal},
};

std::vector<ModelPart> ChainSawBlade() {
    std::vector<ModelPart> parts = {
        {P::Cylinder, {}, {90, 0, 0}, {}, {2.4f, 0.06f, 2.4f}, C::Metal},
        {P::Cylinder, {}, {90, 0, 0}, {}, {0.7f, 0.1f, 0.7f}, C::Dark},
    };
    constexpr int kTeeth = 12;
    for (int i = 0; i < kTeeth; ++i) {
        const float angle = 360.0f * static_cast<float>(i) / kTeeth;
        parts.push_back({P::Cube, {}, {0, 0, angle}, {1.22f, 0, 0}, {0.28f, 0.2f, 0.1f}, C::Material});
    }
    return parts;
}
const std::vector<ModelPart> kChainSawBlade = ChainSawBlade();

const std::vector<ModelPart> kPendulum = {
    {P::Sphere, {}, {}, {}, {0.4f, 0.4f, 0.4f}, C::Dark},
    {P::Cylinder, {}, {}, {0, -2.0f, 0}, {0.14f, 2.0f, 0.14f}, C::Metal},
    {P::Sphere, {}, {}, {0, -4.3f, 0}, {1.4f, 1.4f, 1.4f}, C::Material},
};

const std::vector<ModelPart> kCoin = {
    {P::Cylinder, {}, {90, 0, 0}, {}, {0.8f, 0.05f, 0.8f}, C::Gold},
    {P::Cylinder, {}, {90, 0, 0}, {}, {0.55f, 0.07f, 0.55f}, C::GoldLight},
};

const std::vector<ModelPart> kGoal = {
    {P::Cube, {}, {}, {}, {8.0f, 0.5f, 4.0f}, C::Material},
    {P::Cube, {-4.0f, 0.5f, 0}, {}, {}, {0.4f, 1.5f, 4.0f}, C::MaterialShade},
    {P::Cube, {4.0f, 0.5f, 0}, {}, {}, {0.4f, 1.5f, 4.0f}, C::MaterialShade},
    {P::Cube, {0, 0.5f, 2.0f}, {}, {}, {8.4f, 1.5f, 0.4f}, C::MaterialShade},
};

struct NamedModel {
    std::string_view name;
    const std::vector<ModelPart>& parts;
};
const std::array<NamedModel, 7> kModels = {{
    {"Human", kHuman},
    {"GateFloor", kGateFloor},
    {"CalculateGate", kCalculateGate},
    {"ChainSawBlade", kChainSawBlade},
    {"Pendulum", kPendulum},
    {"Coin", kCoin},
    {"Goal", kGoal},
}};

}  // namespace

std::span<const ModelPart> FindModel(std::string_view name) {
    for (const NamedModel& model : kModels)
        if (model.name == name) return model.parts;
    return {};
}

glm::mat4 PartMatrix(const ModelPart& part, const ModelPose& pose) {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), part.joint) * glm::mat4_cast(QuatFromEuler(part.rotation));
    if (pose.running && part.swing != 0.0f) {
        const float angle = part.swing * std::sin(2.0f * std::numbers::pi_v<float> * pose.cycle);
        m = glm::rotate(m, glm::radians(angle), glm::vec3(1, 0, 0));
    }
    return glm::scale(glm::translate(m, part.offset), part.scale);
}

glm::vec4 PartColorValue(PartColor color, const glm::vec4& material) {
    switch (color) {
        case PartColor::Material: return material;
        case PartColor::MaterialShade: return {glm::vec3(material) * 0.72f, material.a};
        case PartColor::Skin: return {1.0f, 0.82f, 0.66f, 1.0f};
        case PartColor::Dark: return {0.22f, 0.23f, 0.28f, 1.0f};
        case PartColor::Metal: return {0.78f, 0.81f, 0.86f, 1.0f};
        case PartColor::Gold: return {1.0f, 0.78f, 0.12f, 1.0f};
        case PartColor::GoldLight: return {1.0f, 0.93f, 0.55f, 1.0f};
    }
    return material;
}

}  // namespace engine
