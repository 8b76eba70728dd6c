#include "app/SteeringBot.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <tuple>

namespace app {
namespace {

// The height of the next row of gates below the player, if any.
std::optional<float> NextRowTop(const CourseMap& course, float playerY) {
    std::optional<float> top;
    for (const CourseGate& gate : course.gates)
        if (gate.span.top < playerY && (!top || gate.span.top > *top)) top = gate.span.top;
    return top;
}

// The crowd after passing the row at world x. Near the edge of a gate the player may touch
// that gate or its neighbour, so the worse of them counts; between gates the crowd stays.
std::int64_t CrowdAt(const CourseMap& course, float rowTop, float x, std::int64_t crowd) {
    std::optional<std::int64_t> worst;
    for (const CourseGate& gate : course.gates) {
        if (std::abs(gate.span.top - rowTop) > SteeringBot::ROW_HEIGHT) continue;
        if (gate.span.DistanceX(x) > 0.0f) continue;
        const bool wellInside = x - gate.span.left >= SteeringBot::PLAYER_RADIUS &&
                                gate.span.right - x >= SteeringBot::PLAYER_RADIUS;
        const std::int64_t after = CrowdAfter(*gate.gate, crowd);
        worst = std::min(worst.value_or(after), wellInside ? after : std::min(after, crowd));
    }
    return worst.value_or(crowd);
}

}  // namespace

float SteeringBot::TargetLocalX(const CourseMap& course, const Player& player) {
    const std::optional<float> row = NextRowTop(course, player.y);
    const float lowest = player.y - LOOK_AHEAD;
    // Things between the player and the next row count; below it there is time to move again.
    auto beforeRow = [&](const CourseSpan& span) { return span.top > lowest && (!row || span.top > *row - ROW_HEIGHT); };
    auto belowPlayer = [&](const CourseSpan& span) { return span.bottom < player.y + PLAYER_RADIUS; };

    using Score = std::tuple<bool, std::int64_t, int, float, float>;
    std::optional<Score> best;
    float bestLocal = player.x - player.offsetX;
    for (float local = -BOUND_X; local <= BOUND_X + 1e-3f; local += STEP_X) {
        const float x = local + player.offsetX;
        bool playerSafe = true;
        float crowdRoom = CROWD_CLEARANCE;
        for (const CourseHazard& hazard : course.hazards) {
            if (!beforeRow(hazard.span)) continue;
            const float distance = hazard.span.DistanceX(x);
            if (belowPlayer(hazard.span) && distance < PLAYER_RADIUS + CLEARANCE) playerSafe = false;
            // Humans trail above the player: an armed saw still reaches them once the player is past it.
            if (hazard.kind == HazardKind::Saw) crowdRoom = std::min(crowdRoom, distance);
        }
        int coins = 0;
        for (const CourseSpan& coin : course.coins)
            if (beforeRow(coin) && belowPlayer(coin) && coin.DistanceX(x) < PLAYER_RADIUS) ++coins;
        const std::int64_t crowd = row ? CrowdAt(course, *row, x, player.crowd) : player.crowd;
        // Room for the crowd counts in half units, so that a sliver more of it does not beat a shorter move.
        const Score score{playerSafe, crowd, coins, std::floor(crowdRoom * 2.0f), -std::abs(x - player.x)};
        if (!best || score > *best) {
            best = score;
            bestLocal = local;
        }
    }
    return bestLocal;
}

}  // namespace app
