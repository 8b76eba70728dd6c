/*
 * Holds the slow paths behind the inline reads: taking the shared values afresh, numbering
 * container placements, and deciding whether a human's move leaves the values valid. A human calls
 * Read, then PlacementOf, moves its parent and reports that through CountHumanMove. Setting moves_
 * to kUnread forces the next Read to start over.
 */
#include "game/controller/CrowdStepReads.h"

namespace Vantrel::Controller {

const CrowdStepReads::Values& CrowdStepReads::ReadAgain(std::uint64_t moves, long long step,
                                                        const engine::Transform& player,
                                                        const engine::Transform& follow, float offsetX) {
    values_ = {player.GetPosition().y, follow.TransformPoint({offsetX, 0.0f, 0.0f})};
    ++reads_;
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

std::uint64_t CrowdStepReads::CheckPlacement(const engine::Transform* container) {
    if (!container) return 1;  // placed as its own local position
    Container* found = nullptr;
    for (Container& c : containers_)
        if (c.transform == container) found = &c;
    if (!found) {
        // With all slots in use the oldest entry gives way. A container that comes back gets a new
        // number, which costs a repeated placing but cannot pass for an old placement.
        found = &containers_[nextContainer_];
        nextContainer_ = (nextContainer_ + 1) % kMostContainers;
        *found = {container};
    }
    const glm::mat4& placement = container->LocalToWorld();
    if (placement != found->placement) {
        found->placement = placement;
        found->number = ++lastNumber_;
    }
    found->checkedInReads = reads_;
    last_ = found;
    // The container's ancestors join the list too, since moving one of them would change the
    // placement just numbered.
    if (!ListAncestors(*container)) moves_ = kUnread;
    return found->number;
}

void CrowdStepReads::CountHumanMove(std::uint64_t movesBefore, const engine::Transform& parent) {
    // Something else moved since the values were read, so they stay out of date and the next Read
    // renews them.
    if (movesBefore != moves_) return;
    for (int i = 0; i < ancestorCount_; ++i)
        if (ancestors_[i] == &parent) {
            moves_ = kUnread;
            return;
        }
    // If the values were read at 500 and this move brought the counter to 501, the next human
    // asking at 501 still gets them.
    moves_ = engine::Transform::MoveCounter();
}

bool CrowdStepReads::ListAncestors(const engine::Transform& from) {
    for (const engine::Transform* t = &from; t; t = t->GetParent()) {
        if (ancestorCount_ == kMostAncestors) return false;
        ancestors_[ancestorCount_++] = t;
    }
    return true;
}

}  // namespace Vantrel::Controller
