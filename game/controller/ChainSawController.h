#pragma once
#include "engine/core/Component.h"
#include "engine/scene/Fields.h"

namespace Vantrel::Controller {

// A spinning chainsaw: kills the humans that touch it until the player is well below it.
// Sits on the object tagged "ChainSaw" that carries the collider humans touch.
class ChainSawController : public engine::Component {
public:
    static constexpr float PASSED_DISTANCE = -15.0f;      // player y minus the saw's y below this: passed
    static constexpr float BLADE_SPIN_PER_FRAME = -2.0f;  // degrees about the blade's own x axis

    engine::Ref<engine::SceneObject> chainsaw;  // the blade, set in the stage
    bool isPassed = false;

    void Passed() { isPassed = true; }

    static void Fields(engine::FieldList<ChainSawController>& f) { f.Add("chainsaw", &ChainSawController::chainsaw); }

private:
    void OnStart() override;
    void OnUpdate() override;

    float playerGameObjectPositionY = 0.0f;
    engine::Ref<engine::SceneObject> playerGameObjectTransform;
};

}  // namespace Vantrel::Controller
