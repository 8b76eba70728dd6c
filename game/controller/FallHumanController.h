#pragma once
#include <cstdint>

#include <glm/glm.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Sequence.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/scene/Fields.h"
#include "game/controller/CrowdStepReads.h"

namespace Vantrel::Controller {

class PlayerController;

// One human of the crowd: falls beside the ball under a force of its own, drifts after the
// crowd's container, and dies on an unbroken gate floor or an armed hazard. Sits on the object
// tagged "FallHuman"; its parent is the object removed at death.
class FallHumanController : public engine::Component {
public:
    static constexpr float FALL_ACCERALATION = -96.2f;
    static constexpr float MAXSPEED_BEFORE_GOAL = -22.5f;
    static constexpr float MAXSPEED_AFTER_GOAL = -28.5f;
    static constexpr float MOVE_SPEED_CAP = 10.0f;
    static constexpr float SMOOTH_TIME_FACTOR = 1.6f;  // times moveSpeed times the step length
    static constexpr float ADDED_SHIFT_RANGE = 4.0f;   // sideways shift of a human added in the run
    static constexpr float ADDED_SHIFT_TIME = 0.25f;
    static constexpr float ANIMATOR_SPEED_MIN = 0.1f;
    static constexpr float ANIMATOR_SPEED_MAX = 1.0f;
    static constexpr int MAXIMUM_ROTATION_POWER = 180;
    static constexpr float STARTING_RISE_PER_OFFSET = 2.0f;
    static constexpr float STARTING_RISE_TIME = 4.0f;
    static constexpr double DESTROY_DELAY = 0.5;
    static constexpr float STANDING_HEIGHT = 0.9f;  // half the body's height: its feet on the floor

    bool isHit = false;
    bool isStanding = false;    // landed in the goal's basin; it stays there, out of the steps
    bool isFirstHuman = false;  // already there when the run started
    float fallAcceralation = FALL_ACCERALATION;
    float maxspeed = MAXSPEED_BEFORE_GOAL;

    // Set in the template. The two that every physics step reads come first: with the step's
    // own state below they sit in as few cache lines as they can.
    engine::Ref<engine::PhysicsBody> bodyGameObjectRigidBody;
    engine::Ref<engine::SceneObject> ParentGameObject;  // moved sideways every physics step

private:
    engine::Ref<engine::SceneObject> followTfm;        // the object tagged "PlayerContainer"
    engine::Ref<engine::SceneObject> playerTransform;  // the object tagged "Player"
    float randomizeX = 0.0f;
    glm::vec3 velocity{0.0f};
    bool isAnimatorDiabled = true;
    // Where its step last placed the parent: the world point, the local position that left, and
    // the number of its container's placement then (CrowdStepReads; 0 before the first).
    glm::vec3 placedAt{0.0f};
    glm::vec3 placedLocal{0.0f};
    std::uint64_t placedUnder = 0;

public:
    engine::Ref<engine::SceneObject> bodyGameObject;  // the visible body
    engine::Ref<engine::Animator> bodyGameObjectAnimator;
    engine::Ref<engine::SceneObject> FallHumanGameObject;  // shifted sideways at spawn

    FallHumanController();

    // Death on a gate floor: counted off at once, removed DESTROY_DELAY later.
    void hitFloor();

    static void Fields(engine::FieldList<FallHumanController>& f) {
        f.Add("bodyGameObject", &FallHumanController::bodyGameObject);
        f.Add("bodyGameObjectAnimator", &FallHumanController::bodyGameObjectAnimator);
        f.Add("bodyGameObjectRigidBody", &FallHumanController::bodyGameObjectRigidBody);
        f.Add("FallHumanGameObject", &FallHumanController::FallHumanGameObject);
        f.Add("ParentGameObject", &FallHumanController::ParentGameObject);
    }

private:
    void OnStart() override;
    void OnFixedStep() override;
    void OnTriggerBegin(engine::Collider& other) override;

    // The parent's new x: after the target, at a pace set by the height above the ball.
    float FollowX(float parentX, const CrowdStepReads::Values& shared);
    // Placing the parent at `placement` would leave it as it is, to the bit.
    bool PlacedAlready(const engine::Transform& parent, const glm::vec3& placement, std::uint64_t under) const;
    // The first physics step in play: running animation, random spin, the starting humans' rise.
    void StartRunning();
    // Stops on the goal's end, upright, where the last picture of the run shows it.
    void StandInBasin(const engine::Collider& end);
    // The physics body goes and the visible body is hidden.
    void RemoveBody();
    void PlayDeathEffect();

    engine::Sequence hitObstacle();
    engine::Sequence DestroyObject();

    engine::Ref<PlayerController> playerController;
};

}  // namespace Vantrel::Controller
