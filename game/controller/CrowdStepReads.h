#pragma once
#include <cstdint>
#include <limits>

#include <glm/glm.hpp>

#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace Vantrel::Controller {

// What every human reads of the ball and of the point it follows in a physics step, read once
// for the crowd. In the walk of fixed steps only the humans move anything, each its own parent;
// the values stay the same to the bit while the count of moves grows by those moves alone and
// no parent moved is an ancestor of what the values were read from.
class CrowdStepReads {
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
        return ReadAgain(moves, step, player, follow, offsetX);
    }
    // A number that stays the same while the world placement of `container` (the parent of the
    // humans' parents, null for none) does, to the bit: the same world point placed under it
    // comes out as the same local position. Asked after Read.
    std::uint64_t PlacementOf(const engine::Transform* container) {
        if (last_ && last_->transform == container && last_->checkedInReads == reads_) return last_->number;
        return CheckPlacement(container);
    }
    // A human moved `parent` when the count stood at `movesBefore`.
    void CountHumanMove(std::uint64_t movesBefore, const engine::Transform& parent);

private:
    static constexpr std::uint64_t kUnread = ~std::uint64_t{0};
    static constexpr int kMostAncestors = 12;
    static constexpr int kMostContainers = 4;

    struct Container {
        const engine::Transform* transform = nullptr;
        glm::mat4 placement{std::numeric_limits<float>::quiet_NaN()};  // equal to no placement
        std::uint64_t number = 0;
        std::uint64_t checkedInReads = 0;  // the reads it was last compared in
    };

    const Values& ReadAgain(std::uint64_t moves, long long step, const engine::Transform& player,
                            const engine::Transform& follow, float offsetX);
    std::uint64_t CheckPlacement(const engine::Transform* container);
    // What a move by a human must not touch while the values stand.
    bool ListAncestors(const engine::Transform& from);

    std::uint64_t moves_ = kUnread;
    long long step_ = -1;
    const engine::Transform* player_ = nullptr;
    const engine::Transform* follow_ = nullptr;
    float offsetX_ = 0.0f;
    Values values_{};
    std::uint64_t reads_ = 0;  // how many times the values were read
    Container containers_[kMostContainers];
    int nextContainer_ = 0;            // the one the next new container takes the place of
    const Container* last_ = nullptr;  // the one asked for last
    std::uint64_t lastNumber_ = 1;
    const engine::Transform* ancestors_[kMostAncestors] = {};
    int ancestorCount_ = 0;
};

}  // namespace Vantrel::Controller
