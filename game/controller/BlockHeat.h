#pragma once
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Material.h"
#include "engine/scene/MeshRenderer.h"
#include "game/manager/TimeManager.h"

namespace Vantrel::Controller {

// A block warms up as the fire countdown nears its end: from the moment the large countdown
// shows, its faces turn red-hot and glow in a pulse that quickens, and it bursts into sparks
// when the time runs out. Sits on a block beside its BlockManager; reads the scene's countdown.
// Where the scene has no countdown (an end wall on the course) it glows at `steadyHeat`.
class BlockHeat : public engine::Component {
public:
    static constexpr float SLOW_PULSE = 0.8f;  // pulses a second as the heat begins
    static constexpr float FAST_PULSE = 4.0f;  // at the end of the countdown
    // Pulses run across the track a little behind each other, in turns per unit.
    static constexpr float PULSE_WAVE = 0.07f;

    // The colours a face passes through as it heats: its own, then these, at even steps.
    glm::vec4 emberColor{0.78f, 0.1f, 0.06f, 1.0f};
    glm::vec4 hotColor{1.0f, 0.42f, 0.05f, 1.0f};
    glm::vec4 whiteHot{1.0f, 0.88f, 0.45f, 1.0f};
    float maxGlow = 0.55f;
    float pulseDepth = 0.4f;  // share of the heat and glow that comes and goes with the pulse
    float steadyHeat = 0.0f;  // 0 to 1, without a countdown

    // 0 while `timeLeft` is above the large countdown's start (`countdownTime` + 1 left), then
    // rising ever faster to 1 as the time runs out.
    static float HeatAt(float timeLeft, float countdownTime);
    float Heat() const { return heat; }
    // The colour of a face of colour `cold` at `heat` (0 to 1) along the ramp.
    glm::vec3 ColourAt(const glm::vec3& cold, float heat) const;

    static void Fields(engine::FieldList<BlockHeat>& f) {
        f.Add("emberColor", &BlockHeat::emberColor);
        f.Add("hotColor", &BlockHeat::hotColor);
        f.Add("whiteHot", &BlockHeat::whiteHot);
        f.Add("maxGlow", &BlockHeat::maxGlow);
        f.Add("pulseDepth", &BlockHeat::pulseDepth);
        f.Add("steadyHeat", &BlockHeat::steadyHeat);
    }

private:
    // A face of the block: the material it was given, and its heated copy while hot.
    struct Face {
        engine::Ref<engine::MeshRenderer> renderer;
        engine::MaterialRef cold;
        std::shared_ptr<engine::Material> hot;
    };

    void OnStart() override;
    void OnUpdate() override;
    void Glow(Face& face, float pulse) const;
    static void Cool(Face& face);

    engine::Ref<Manager::TimeManager> countdown;
    std::vector<Face> faces;
    float heat = 0.0f;
    float pulseTurns = 0.0f;
    bool burst = false;
};

}  // namespace Vantrel::Controller
