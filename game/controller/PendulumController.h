#pragma once
#include "engine/core/Component.h"
#include "engine/core/Sequence.h"
#include "engine/scene/Fields.h"

namespace Vantrel::Controller {

// A swinging pendulum: starts swinging as the player comes near and kills the humans that
// touch it until the player is well below it. Sits on the object tagged "Pendulum".
class PendulumController : public engine::Component {
public:
    static constexpr float PASSED_DISTANCE = -15.0f;  // player y minus the pendulum's y below this: passed
    static constexpr float START_DISTANCE = 80.0f;    // ... below this: it starts swinging
    static constexpr float SWING_ANGLE = 45.0f;       // degrees about z, to either side

    engine::Ref<engine::SceneObject> Hinge;  // the pivot that turns, set in the stage
    float swingSpeed = 2.4f;                 // seconds of one swing from side to side
    bool isPassed = false;
    bool isStarted = false;

    PendulumController();

    void Passed() { isPassed = true; }

    static void Fields(engine::FieldList<PendulumController>& f) {
        f.Add("Hinge", &PendulumController::Hinge);
        f.Add("swingSpeed", &PendulumController::swingSpeed);
    }

private:
    void OnStart() override;
    void OnUpdate() override;

    // Swings to `angleZ`, then on to the other side unless passed.
    engine::Sequence Swing(float angleZ, const char* next);

    float playerGameObjectPositionY = 0.0f;
    engine::Ref<engine::SceneObject> playerGameObjectTransform;
};

}  // namespace Vantrel::Controller
