#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/scene/Fields.h"
#include "engine/ui/RichText.h"

namespace Vantrel::Controller {

// What an arithmetic gate does to the crowd; the first rule that matches decides.
enum class CalculateGateKind { Multiplication, Division, Addition, Subtraction };

// An arithmetic gate of the course: shows its sign and number, and shrinks away once the
// player has passed it. The run controller applies the arithmetic.
class CalculateGateController : public engine::Component {
public:
    static constexpr float GATE_SHRINK_TIME = 0.1f;
    // The largest number a stage may put on a gate, either sign: the crowd arithmetic on it
    // stays far from the int's end.
    static constexpr std::int32_t MAX_GATE_NUMBER = 1'000'000;

    engine::Ref<engine::SceneObject> gateGameObject;  // its first renderer gets the gate's material
    engine::Ref<engine::RichText> HpTextTop;
    engine::Ref<engine::SceneObject> GateGameObject;  // shrunk to nothing when passed
    bool isPassed = false;
    std::int32_t AdditionGateNumber = 0;        // A: humans added (A >= 1) or removed (A <= 0)
    std::int32_t MultiplicationGateNumber = 0;  // M: the count is multiplied (M >= 1)
    std::int32_t DivisionGateNumber = 0;        // D: the count is divided (D >= 1)
    std::int32_t gateHP = 0;                    // the number shown
    std::string kigou;                          // the sign shown

    CalculateGateKind Kind() const;

    static void Fields(engine::FieldList<CalculateGateController>& f) {
        f.Add("gateGameObject", &CalculateGateController::gateGameObject);
        f.Add("HpTextTop", &CalculateGateController::HpTextTop);
        f.Add("GateGameObject", &CalculateGateController::GateGameObject);
        using Numbers = engine::Range<std::int32_t>;
        f.Add("AdditionGateNumber", &CalculateGateController::AdditionGateNumber,
              Numbers{-MAX_GATE_NUMBER, MAX_GATE_NUMBER});
        f.Add("MultiplicationGateNumber", &CalculateGateController::MultiplicationGateNumber,
              Numbers{0, MAX_GATE_NUMBER});
        f.Add("DivisionGateNumber", &CalculateGateController::DivisionGateNumber, Numbers{0, MAX_GATE_NUMBER});
    }

private:
    void OnStart() override;
    void OnTriggerBegin(engine::Collider& other) override;
};

}  // namespace Vantrel::Controller
