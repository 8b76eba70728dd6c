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
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float k = omega * deltaTime;
    const float e = 1.0f / (1.0f + k + 0.48f * k * k + 0.235f * k * k * k);
    const float change = current - target;
    const float m = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * m) * e;
    float result = target + (change + m) * e;
    if ((target - current > 0.0f) == (result > target)) {
        result = target;
        velocity = 0.0f;
    }
    return result;
}

// What every human reads of the ball and of the point it follows in a physics step, read once
// for the crowd. In the walk of fixed steps only the humans move anything, each its own parent;
// the values stay the same to the bit while the count of moves grows by those moves alone and
// no parent moved is an ancestor of what the values were read from.
class SharedReads {
public:
    struct Values {
        float playerY;
        glm::vec3 target;
    };

    const Values& Read(std::uint64_t moves, const engine::Transform& player, const engine::Transform& follow,
                       float offsetX) {
        const long long step = engine::World::Current().FixedStepCount();
        if (moves == moves_ && step == step_ && &player == player_ && &follow == follow_ && offsetX == offsetX_)
            return values_;
        values_ = {player.GetPosition().y, follow.TransformPoint({offsetX, 0.0f, 0.0f})};
        moves_ = moves;
        step_ = step;
        player_ = &player;
        follow_ = &follow;
        offsetX_ = offsetX;
        ancestorCount_ = 0;
        const bool listed = ListAncestors(player) && ListAncestors(follow);
        if (!listed) moves_ = kUnread;  // too deep to check cheaply: read again next time
        return values_;
    }

    // A human moved `parent` when the count stood at `movesBefore`.
    void CountHumanMove(std::uint64_t movesBefore, const engine::Transform& parent) {
        if (movesBefore != moves_) return;
        for (int i = 0; i < ancestorCount_; ++i)
            if (ancestors_[i] == &parent) {
                moves_ = kUnread;
                return;
            }
        moves_ = engine::Transform::MoveCounter();
    }

private:
    static constexpr std::uint64_t kUnread = ~std::uint64_t{0};
    static constexpr int kMostAncestors = 8;

    bool ListAncestors(const engine::Transform& from) {
        for (const engine::Transform* t = &from; t; t = t->GetParent()) {
            if (ancestorCount_ == kMostAncestors) return false;
            ancestors_[ancestorCount_++] = t;
        }
        return true;
    }

    std::uint64_t moves_ = kUnread;
    long long step_ = -1;
    const engine::Transform* player_ = nullptr;
    const engine::Transform* follow_ = nullptr;
    float offsetX_ = 0.0f;
    Values values_{};
    const engine::Transform* ancestors_[kMostAncestors] = {};
    int ancestorCount_ = 0;
};
SharedReads sharedReads;

template <class Hazard>
bool IsArmed(const engine::SceneObject& object) {
    const Hazard* hazard = object.GetComponent<Hazard>();
    if (!hazard)
        engine::Log::Error("\"" + object.GetName() + "\" is tagged \"" + object.GetTag() + "\" but has no controller");
    return hazard && !hazard->isPassed;
}
}  // namespace

FallHumanController::FallHumanController() {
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
    if (AppUtil::IS_PLAYING) {
        if (ParentGameObject && playerTransform) {
            engine::Transform& parent = ParentGameObject->GetTransform();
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
    const std::uint64_t movesBefore = engine::Transform::MoveCounter();
    const SharedReads::Values& shared =
        sharedReads.Read(movesBefore, player->GetTransform(), follow->GetTransform(), randomizeX);
    moveSpeed = GetTransform().GetPosition().y - shared.playerY;
    targetPos = shared.target;
    moveSpeed = std::min(moveSpeed, MOVE_SPEED_CAP);
    engine::Transform& parent = parentObject->GetTransform();
    const glm::vec3 parentPosition = parent.GetPosition();
    const float dt = engine::Time::FixedDelta();
    const float x = SmoothDamp(parentPosition.x, targetPos.x, velocity.x, moveSpeed * SMOOTH_TIME_FACTOR * dt, dt);
    parent.SetPosition({x, parentPosition.y, 0.0f});
    sharedReads.CountHumanMove(movesBefore, parent);
    if (!isAnimatorDiabled) StartRunning();
    engine::PhysicsBody* body = bodyGameObjectRigidBody.Get();
    if (isHit || !body) return;
    if (body->GetVelocity().y > maxspeed) body->AddForce({0.0f, fallAcceralation, 0.0f}, engine::ForceMode::Force);
}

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
            LossRecord::HumansTakenBy(LossRecord::Cause::Floor);
            hitFloor();
        }
    } else if (object.CompareTag("ChainSaw")) {
        if (!isHit && IsArmed<ChainSawController>(object)) StartSequence("hitObstacle");
    } else if (object.CompareTag("Pendulum")) {
        if (!isHit && IsArmed<PendulumController>(object)) StartSequence("hitObstacle");
    } else if (object.CompareTag("Goal")) {
        maxspeed = MAXSPEED_AFTER_GOAL;
    } else if (object.CompareTag("GoalBlock") || object.CompareTag("GoalEnd")) {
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
    if (!box) return;
    // A goal block is landed on; a goal end is a trigger with its floor under it.
    const engine::Transform& at = end.GetTransform();
    const float halfHeight = box->size.y * std::abs(at.GetLossyScale().y) * 0.5f;
    const float middle = at.TransformPoint(box->center).y;
    const float floorY = end.isTrigger ? middle - halfHeight : middle + halfHeight;
    const glm::vec3 position = transform.GetPosition();
    auto* heap = end.GetSceneObject().GetComponent<GoalHeap>();
    const glm::vec3 spot = heap ? heap->Place(position) : glm::vec3(position.x, position.z, 0.0f);
    transform.SetPosition({spot.x, floorY + STANDING_HEIGHT + spot.z, spot.y});
}

void FallHumanController::hitFloor() {
    // A dying human is counted off once; the gates may still pick it while it keeps its tag.
    if (isHit) return;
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
    StartSequence("DestroyObject");
}

engine::Sequence FallHumanController::hitObstacle() {
    if (isHit) co_return;
    LossRecord::HumansTakenBy(LossRecord::Cause::Hazard);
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
    if (engine::Transform* parent = GetTransform().GetParent()) engine::Destroy(&parent->GetSceneObject());
}

engine::Sequence FallHumanController::DestroyObject() {
    co_await engine::Seconds(DESTROY_DELAY);
    if (engine::Transform* parent = GetTransform().GetParent()) engine::Destroy(&parent->GetSceneObject());
    GetSceneObject().SetTag("FallenHuman");
}

void FallHumanController::RemoveBody() {
    engine::Destroy(bodyGameObjectRigidBody);
    if (bodyGameObject) bodyGameObject->SetActive(false);
}

void FallHumanController::PlayDeathEffect() {
    if (auto* effect = GetComponent<engine::ParticleEffect>()) effect->Play();
    Sound::GameSound::HumanDied();
}

}  // namespace Vantrel::Controller
