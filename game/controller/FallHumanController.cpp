/*
 * Runs one human of the crowd from its start to its death or its place at the goal. During play
 * each fixed step steers the human's parent towards the shared target and speeds up the body's
 * fall; trigger contacts kill the human, change its speed limit or stand it in the basin. isHit
 * and isStanding are the two end states, and the first of them also keeps a death from being
 * counted twice. Deaths lower the count through Crowd at once, while the object itself goes after
 * a delay.
 */
#include "game/controller/FallHumanController.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleEffect.h"
#include "engine/anim/Tween.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsBody.h"
#include "game/controller/ChainSawController.h"
#include "game/controller/Crowd.h"
#include "game/controller/GateController.h"
#include "game/controller/GoalHeap.h"
#include "game/controller/LossRecord.h"
#include "game/controller/PendulumController.h"
#include "game/controller/PlayerController.h"
#include "game/services/GameSound.h"
#include "game/util/AppUtil.h"

namespace Vantrel::Controller {
namespace {
// A critically damped follow of `target`; `velocity` carries over between calls.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime) {
    // Keeps the division below finite when the smooth time is zero or negative.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float k = omega * deltaTime;
    const float e = 1.0f / (1.0f + k + 0.48f * k * k + 0.235f * k * k * k);
    const float change = current - target;
    const float m = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * m) * e;
    float result = target + (change + m) * e;
    // The step went past the target, so it lands there and stops. Going from 0 towards 10, a
    // result of 10.2 becomes 10 with no speed left, which prevents swinging around the target.
    if ((target - current > 0.0f) == (result > target)) {
        result = target;
        velocity = 0.0f;
    }
    return result;
}

// Shared by all humans, so the first one in a step pays for the reads and the rest reuse them.
CrowdStepReads crowdStepReads;

// Tells whether a touched hazard still kills. A tagged object without its controller is logged and
// counts as harmless.
template <class Hazard>
bool IsArmed(const engine::SceneObject& object) {
    const Hazard* hazard = object.GetComponent<Hazard>();
    if (!hazard)
        engine::Log::Error("\"" + object.GetName() + "\" is tagged \"" + object.GetTag() + "\" but has no controller");
    return hazard && !hazard->isPassed;
}
}  // namespace

FallHumanController::FallHumanController() {
    // StartSequence is called with these same strings, so a renamed sequence must change in both
    // places.
    RegisterSequence("hitObstacle", [this] { return hitObstacle(); });
    RegisterSequence("DestroyObject", [this] { return DestroyObject(); });
}

void FallHumanController::OnStart() {
    // isHit stays as it is: a human that a gate killed before its start stays dead.
    randomizeX = 0.0f;
    followTfm = engine::FindWithTag("PlayerContainer");
    playerTransform = engine::FindWithTag("Player");
    playerController = playerTransform ? playerTransform->GetComponent<PlayerController>() : nullptr;
    if (!followTfm || !playerController)
        engine::Log::Error("FallHumanController: the scene needs objects tagged \"PlayerContainer\" and \"Player\"");
    // A human that starts during play was added by a gate; one that starts earlier belongs to the
    // opening crowd. isFirstHuman records this, and on death it decides whether the reserve may
    // send a replacement.
    if (AppUtil::IS_PLAYING) {
        if (ParentGameObject && playerTransform) {
            engine::Transform& parent = ParentGameObject->GetTransform();
            // Lines the parent up with the ball at once, so that a new human does not drift in
            // from wherever it was created.
            parent.SetPosition({playerTransform->GetTransform().GetPosition().x, parent.GetPosition().y, 0.0f});
        }
        if (FallHumanGameObject)
            engine::Tween::MoveLocalX(FallHumanGameObject->GetTransform(),
                                      engine::Random::Range(-ADDED_SHIFT_RANGE, ADDED_SHIFT_RANGE), ADDED_SHIFT_TIME);
        isFirstHuman = false;
    } else {
        isFirstHuman = true;
    }
    isAnimatorDiabled = false;
}

void FallHumanController::OnFixedStep() {
    if (!AppUtil::IS_PLAYING || isStanding) return;
    // Each reference is read once: a read asks whether its target still lives.
    engine::SceneObject* player = playerTransform.Get();
    engine::SceneObject* follow = followTfm.Get();
    engine::SceneObject* parentObject = ParentGameObject.Get();
    if (!player || !follow || !parentObject) return;
    // Taken before the parent moves: CountHumanMove compares it with the count the shared values
    // were read at, to tell whether this human's move is the only change.
    const std::uint64_t movesBefore = engine::Transform::MoveCounter();
    const CrowdStepReads::Values& shared =
        crowdStepReads.Read(movesBefore, player->GetTransform(), follow->GetTransform(), randomizeX);
    engine::Transform& parent = parentObject->GetTransform();
    const glm::vec3 parentPosition = parent.GetPosition();
    const glm::vec3 placement{FollowX(parentPosition.x, shared), parentPosition.y, 0.0f};
    const std::uint64_t under = crowdStepReads.PlacementOf(parent.GetParent());
    // Skipping a placing that would change nothing also leaves the move counter alone, so the
    // shared values stay valid without a check of the ancestors.
    if (!PlacedAlready(parent, placement, under)) {
        parent.SetPosition(placement);
        crowdStepReads.CountHumanMove(movesBefore, parent);
        placedAt = placement;
        // Read back from the transform after placing, so that the exact comparison in
        // PlacedAlready uses the value really stored.
        placedLocal = parent.GetLocalPosition();
        placedUnder = under;
    }
    if (!isAnimatorDiabled) StartRunning();
    engine::PhysicsBody* body = bodyGameObjectRigidBody.Get();
    if (isHit || !body) return;
    // The limit works downwards on the y velocity: were maxspeed -10, a body at -8 would still get
    // the force and one at -12 would not.
    if (body->GetVelocity().y > maxspeed) body->AddForce({0.0f, fallAcceralation, 0.0f}, engine::ForceMode::Force);
}

inline float FallHumanController::FollowX(float parentX, const CrowdStepReads::Values& shared) {
    // At rest on the target, the follow lands on it again at any speed: no need for the speed.
    if (velocity.x == 0.0f && parentX == shared.target.x) {
        velocity.x = 0.0f;  // a positive zero, as SmoothDamp leaves it on landing
        return shared.target.x;
    }
    // The height above the ball sets the smooth time, so higher humans trail further behind it, up
    // to the cap. At or below the ball's height the product is not positive and SmoothDamp falls
    // back to its tiny minimum, which is almost an immediate follow.
    const float moveSpeed = std::min(GetTransform().GetPosition().y - shared.playerY, MOVE_SPEED_CAP);
    const float dt = engine::Time::FixedDelta();
    return SmoothDamp(parentX, shared.target.x, velocity.x, moveSpeed * SMOOTH_TIME_FACTOR * dt, dt);
}

inline bool FallHumanController::PlacedAlready(const engine::Transform& parent, const glm::vec3& placement,
                                               std::uint64_t under) const {
    // The same world point under the same placement of the container gives the same local
    // position, and the parent still has the one the last placing left.
    return under == placedUnder && placement == placedAt && parent.GetLocalPosition() == placedLocal;
}

// Runs in the first fixed step of play after OnStart. The flag, despite its name, only records
// that this has happened. Random animation speed and torque keep the humans from moving in unison.
void FallHumanController::StartRunning() {
    isAnimatorDiabled = true;
    if (bodyGameObjectAnimator) {
        bodyGameObjectAnimator->SetTrigger("StartRunning");
        bodyGameObjectAnimator->SetSpeed(engine::Random::Range(ANIMATOR_SPEED_MIN, ANIMATOR_SPEED_MAX));
    }
    if (bodyGameObjectRigidBody) {
        bodyGameObjectRigidBody->maxAngularVelocity = static_cast<float>(MAXIMUM_ROTATION_POWER);
        auto torque = [] {
            return static_cast<float>(engine::Random::Range(-MAXIMUM_ROTATION_POWER, MAXIMUM_ROTATION_POWER));
        };
        const float a = torque(), b = torque(), c = torque();
        bodyGameObjectRigidBody->AddTorque({a, b, c}, engine::ForceMode::Force);
    }
    // Only the opening crowd rises here, in proportion to its distance from x = 0. Humans added by
    // a gate already got their rise from Crowd::Spawn, and a second tween would act on the same
    // height.
    if (isFirstHuman && FallHumanGameObject && ParentGameObject) {
        const float rise = STARTING_RISE_PER_OFFSET * std::abs(FallHumanGameObject->GetTransform().GetPosition().x);
        engine::Tween::MoveLocalY(ParentGameObject->GetTransform(), rise, STARTING_RISE_TIME)
            .SetRelative()
            .SetEase(engine::Ease::OutExpo);
    }
}

void FallHumanController::OnTriggerBegin(engine::Collider& other) {
    const engine::SceneObject& object = other.GetSceneObject();
    if (object.CompareTag("Gate")) {
        const GateController* gate = object.GetComponent<GateController>();
        if (gate && !gate->isBreaked && !isHit) {
            // The loss is recorded here and not in hitFloor, because Crowd::RemoveDownTo calls
            // hitFloor too and its removals would be booked as floor losses.
            LossRecord::HumansTakenBy(LossRecord::Cause::Floor);
            hitFloor();
        }
    } else if (object.CompareTag("ChainSaw")) {
        if (!isHit && IsArmed<ChainSawController>(object)) StartSequence("hitObstacle");
    } else if (object.CompareTag("Pendulum")) {
        if (!isHit && IsArmed<PendulumController>(object)) StartSequence("hitObstacle");
    } else if (object.CompareTag("Goal")) {
        // Changes the limit that OnFixedStep compares the fall speed with from the next step on.
        maxspeed = MAXSPEED_AFTER_GOAL;
    } else if (object.CompareTag("GoalBlock") || object.CompareTag("GoalEnd")) {
        // Humans can touch several blocks; the first contact settles the place and later ones are
        // ignored.
        if (!isHit && !isStanding) StandInBasin(other);
    }
}

void FallHumanController::StandInBasin(const engine::Collider& end) {
    isStanding = true;
    SetFixedStepping(false);  // a standing human's step has nothing left to do
    if (bodyGameObjectRigidBody) {
        bodyGameObjectRigidBody->SetVelocity(glm::vec3(0.0f));
        bodyGameObjectRigidBody->SetAngularVelocity(glm::vec3(0.0f));
    }
    engine::Transform& transform = GetTransform();
    transform.SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    const auto* box = dynamic_cast<const engine::BoxCollider*>(&end);
    // Without a box there is no floor height to work out, so the human stays standing where it
    // touched.
    if (!box) return;
    // A goal block is landed on; a goal end is a trigger with its floor under it.
    const engine::Transform& at = end.GetTransform();
    const float halfHeight = box->size.y * std::abs(at.GetLossyScale().y) * 0.5f;
    const float middle = at.TransformPoint(box->center).y;
    // For a box 2 high with its middle at y 10, a solid block gives a floor at 11, its top, and a
    // trigger gives 9, its bottom.
    const float floorY = end.isTrigger ? middle - halfHeight : middle + halfHeight;
    const glm::vec3 position = transform.GetPosition();
    auto* heap = end.GetSceneObject().GetComponent<GoalHeap>();
    // The spot holds x, z and extra height in that order, which is why the line after it swaps y
    // and z. Without a heap the human keeps its own x and z and gets no extra height.
    const glm::vec3 spot = heap ? heap->Place(position) : glm::vec3(position.x, position.z, 0.0f);
    transform.SetPosition({spot.x, floorY + STANDING_HEIGHT + spot.z, spot.y});
}

void FallHumanController::hitFloor() {
    // A dying human is counted off once; the gates may still pick it while it keeps its tag.
    if (isHit) return;
    // The count drops first because the steps after it depend on it: UpdateHumanCount follows the
    // change, and AddedHumanDied limits the reserve to the new count.
    Crowd::HumanDied();
    if (playerController) {
        playerController->CameraFoV();
        playerController->UpdateHumanCount();
    }
    RemoveBody();
    PlayDeathEffect();
    isHit = true;
    if (!isFirstHuman && playerController) playerController->GetCrowd().AddedHumanDied();
    if (playerController) playerController->Vibrate();
    // The rest of the death waits in a sequence, so this call returns at once and RemoveDownTo can
    // go on through its list.
    StartSequence("DestroyObject");
}

engine::Sequence FallHumanController::hitObstacle() {
    // Checked again because the trigger only starts the sequence, and a human that is already
    // dying must not be counted off a second time.
    if (isHit) co_return;
    LossRecord::HumansTakenBy(LossRecord::Cause::Hazard);
    // Set before the count changes, so that a gate's removal passes over this human from here on.
    isHit = true;
    RemoveBody();
    Crowd::HumanDied();
    if (!isFirstHuman && playerController) playerController->GetCrowd().AddedHumanDied();
    if (playerController) {
        playerController->CameraFoV();
        playerController->UpdateHumanCount();
        playerController->Vibrate();
    }
    PlayDeathEffect();
    co_await engine::Seconds(DESTROY_DELAY);
    GetSceneObject().SetTag("FallenHuman");
    // The parent is what the follow moves and what Crowd creates for an added human, so the whole
    // object goes and not just this child.
    if (engine::Transform* parent = GetTransform().GetParent()) engine::Destroy(&parent->GetSceneObject());
}

engine::Sequence FallHumanController::DestroyObject() {
    // Leaves time for the death effect, which plays on this object, before the parent is
    // destroyed.
    co_await engine::Seconds(DESTROY_DELAY);
    if (engine::Transform* parent = GetTransform().GetParent()) engine::Destroy(&parent->GetSceneObject());
    GetSceneObject().SetTag("FallenHuman");
}

// Takes away the physics body and hides bodyGameObject, but leaves this component's object in
// place for the effect and the delayed destruction.
void FallHumanController::RemoveBody() {
    engine::Destroy(bodyGameObjectRigidBody);
    if (bodyGameObject) bodyGameObject->SetActive(false);
}

void FallHumanController::PlayDeathEffect() {
    if (auto* effect = GetComponent<engine::ParticleEffect>()) effect->Play();
    Sound::GameSound::HumanDied();
}

}  // namespace Vantrel::Controller
