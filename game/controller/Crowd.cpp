/*
 * Keeps the run's head count in the profile in step with the humans that fall and the reserve that
 * only exists as a number. Gates raise the count through Add and lower it through RemoveDownTo,
 * while each dying human reports through HumanDied and, if a gate added it, AddedHumanDied. The
 * reserve is already part of the count, so a replacement that falls in leaves the count alone.
 */
#include "game/controller/Crowd.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/anim/Tween.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/scene/Instantiate.h"
#include "game/controller/FallHumanController.h"
#include "game/controller/RunProfile.h"
#include "game/model/Player.h"

namespace Vantrel::Controller {

std::int32_t Crowd::Count() {
    Model::Player* player = RunProfile::Get();
    return player ? player->CurrentOwnDiskCount() : 0;
}

void Crowd::SetCount(std::int32_t count) {
    if (Model::Player* player = RunProfile::Get()) player->SetCurrentOwnDiskCount(count);
}

void Crowd::CountShown() {
    const auto humans = static_cast<std::int32_t>(engine::FindObjectsWithTag("FallHumanParent").size());
    if (humans == 0) engine::Log::Info("PlayerController: no object is tagged \"FallHumanParent\"");
    SetCount(humans);
}

void Crowd::Add(std::int64_t howMany) {
    constexpr std::int64_t kMaxCount = std::numeric_limits<std::int32_t>::max();
    const std::int32_t before = Count();
    // The amount must not be negative, as it is the clamp's upper bound. With 990 added humans
    // living, a count of 900 and 50 to add, 10 fall, 40 go to the reserve and the count becomes
    // 950.
    const std::int64_t falling = std::clamp<std::int64_t>(MAX_LIVING_HUMANS - livingAdded_, 0, howMany);
    // Each rises above the ones counted before it.
    for (std::int64_t i = 0; i < falling; ++i) Spawn(static_cast<std::int32_t>(std::min(before + i, kMaxCount)));
    const std::int64_t counted = std::min(before + falling, kMaxCount);
    const std::int64_t waiting = std::min(howMany - falling, kMaxCount - counted);
    if (waiting > 0) reserve_ += static_cast<std::int32_t>(waiting);
    const auto after = static_cast<std::int32_t>(counted + std::max<std::int64_t>(waiting, 0));
    if (after != before) SetCount(after);
}

void Crowd::RemoveDownTo(std::int32_t target) {
    std::int32_t toRemove = Count() - target;
    // Emptying the reserve before any killing matters: hitFloor calls AddedHumanDied, which would
    // otherwise drop in a replacement for each human killed.
    const std::int32_t fromReserve = std::clamp(toRemove, 0, reserve_);
    reserve_ -= fromReserve;
    toRemove -= fromReserve;
    const auto tagged = engine::FindObjectsWithTag("FallHuman");
    for (auto it = tagged.rbegin(); it != tagged.rend() && toRemove > 0; ++it) {
        auto* human = (*it)->GetComponent<FallHumanController>();
        // A human already dying keeps its tag for a while but has left the count, so it must not
        // use up a removal.
        if (!human || human->isHit) continue;
        human->hitFloor();
        --toRemove;
    }
    // Fewer living humans than the gate removes: the count still ends at the gate's result.
    if (Count() != target) SetCount(target);
}

void Crowd::HumanDied() {
    Model::Player* player = RunProfile::Get();
    if (player) player->SetCurrentOwnDiskCount(std::max(player->CurrentOwnDiskCount() - 1, 0));
}

void Crowd::AddedHumanDied() {
    livingAdded_ = std::max(livingAdded_ - 1, 0);
    // A division lowers the count without killing anyone: the reserve is never more than the count.
    reserve_ = std::min(reserve_, Count());
    if (reserve_ == 0 || livingAdded_ >= MAX_LIVING_HUMANS) return;
    --reserve_;
    Spawn(livingAdded_);
}

float Crowd::AddedHumanRise(std::int32_t countBefore) {
    const float rise = static_cast<float>(countBefore) * ADDED_HUMAN_RISE;
    if (rise <= ADDED_HUMAN_RISE_CAP) return rise;
    // With 8 counted the rise is 6.8, which is 1.8 over the cap, so the human rises 3.2. Results
    // past the cap stay above 2.5 and at most 5.
    return ADDED_HUMAN_RISE_CAP - std::fmod(rise - ADDED_HUMAN_RISE_CAP, ADDED_HUMAN_RISE_CAP * 0.5f);
}

void Crowd::Spawn(std::int32_t rank) {
    engine::SceneObject* human = engine::Instantiate(FALL_HUMAN_TEMPLATE);
    if (!human) return;
    ++livingAdded_;
    engine::Transform& transform = human->GetTransform();
    if (container_) transform.SetParent(&container_->GetTransform(), true);
    // Placed before the tween starts, because the rise is relative to the ball's height.
    if (ball_) transform.SetPosition(ball_->GetTransform().GetPosition());
    engine::Tween::MoveLocalY(transform, AddedHumanRise(rank), ADDED_HUMAN_RISE_TIME)
        .SetRelative()
        .SetEase(engine::Ease::OutExpo);
}

}  // namespace Vantrel::Controller
