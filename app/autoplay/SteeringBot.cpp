#include "app/autoplay/SteeringBot.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <tuple>

#include "game/controller/CalculateGateController.h"

namespace app {
namespace {

// The height of the row of gates the player is in or comes to next, if any: a row counts until
// the player is clear below it, so the bot does not slide into a neighbour of the gate it took.
std::optional<float> NextRowTop(const CourseMap& course, float playerY) {
    std::optional<float> top;
    for (const CourseGate& gate : course.gates)
        if (gate.span.bottom < playerY + SteeringBot::PLAYER_RADIUS && (!top || gate.span.top > *top))
            top = gate.span.top;
    return top;
}

// The crowd after a gate as a casual player sees it: the number on it, added or taken away.
std::int64_t CrowdByLooks(const Vantrel::Controller::CalculateGateController& gate, std::int64_t crowd) {
    using Vantrel::Controller::CalculateGateKind;
    const bool gains = gate.Kind() == CalculateGateKind::Multiplication || gate.Kind() == CalculateGateKind::Addition;
    return std::max<std::int64_t>(crowd + (gains ? gate.gateHP : -gate.gateHP), 0);
}

bool InRow(const CourseGate& gate, float rowTop) { return std::abs(gate.span.top - rowTop) <= SteeringBot::ROW_HEIGHT; }

// Whether the player has taken a gate of the row.
bool RowTaken(const CourseMap& course, float rowTop) {
    return std::any_of(course.gates.begin(), course.gates.end(),
                       [rowTop](const CourseGate& gate) { return InRow(gate, rowTop) && gate.passed; });
}

// The crowd after passing the row at world x. Near the edge of a gate the player touches
// that gate or its neighbour, so the worse of them counts; between gates the crowd stays. Once
// the player has taken a gate of the row (`taken`, asked once for every x tried), the others
// of that row would only be a second helping.
std::int64_t CrowdAt(const CourseMap& course, float rowTop, bool taken, float x, std::int64_t crowd, Skill skill) {
    auto inRow = [rowTop](const CourseGate& gate) { return InRow(gate, rowTop); };
    std::optional<std::int64_t> worst;
    for (const CourseGate& gate : course.gates) {
        if (!inRow(gate) || gate.passed || gate.span.DistanceX(x) >= SteeringBot::PLAYER_RADIUS) continue;
        const bool wellInside =
            x - gate.span.left >= SteeringBot::PLAYER_RADIUS && gate.span.right - x >= SteeringBot::PLAYER_RADIUS;
        const std::int64_t after =
            skill == Skill::Expert ? CrowdAfter(*gate.gate, crowd) : CrowdByLooks(*gate.gate, crowd);
        worst = std::min(worst.value_or(after), wellInside && !taken ? after : std::min(after, crowd));
    }
    return worst.value_or(crowd);
}

// The share of a crowd spread evenly over +-CROWD_SPREAD around x that lies inside the span.
float ShareInside(const CourseSpan& span, float x) {
    const float overlap =
        std::min(span.right, x + SteeringBot::CROWD_SPREAD) - std::max(span.left, x - SteeringBot::CROWD_SPREAD);
    return std::max(overlap, 0.0f) / (2 * SteeringBot::CROWD_SPREAD);
}

// Whether the crowd following the player from `from` to `to` passes through the span.
bool Crosses(const CourseSpan& span, float from, float to) {
    const float reach = SteeringBot::CROWD_SPREAD / 2;
    return std::max(from, to) + reach > span.left && std::min(from, to) - reach < span.right && from != to;
}

}  // namespace

float SteeringBot::TargetLocalX(const CourseMap& course, const Player& player, Skill skill) {
    const std::optional<float> row = NextRowTop(course, player.y);
    const float lowest = player.y - LOOK_AHEAD;
    // Things between the player and the next row count; below it there is time to move again.
    auto beforeRow = [&](const CourseSpan& span) {
        return span.top > lowest && (!row || span.top > *row - ROW_HEIGHT);
    };
    auto belowPlayer = [&](const CourseSpan& span) { return span.bottom < player.y + PLAYER_RADIUS; };
    const float exposed = std::min<float>(static_cast<float>(player.crowd), EXPOSED_HUMANS);
    // What counts wherever the player goes, picked out once instead of for every position tried.
    CourseMap ahead;
    for (const CourseGate& gate : course.gates)
        if (row && InRow(gate, *row)) ahead.gates.push_back(gate);
    for (const CourseHazard& hazard : course.hazards)
        if (beforeRow(hazard.span)) ahead.hazards.push_back(hazard);
    for (const CourseSpan& coin : course.coins)
        if (beforeRow(coin) && belowPlayer(coin)) ahead.coins.push_back(coin);

    const bool rowTaken = row && RowTaken(ahead, *row);
    using Score = std::tuple<bool, std::int64_t, int, float>;
    std::optional<Score> best;
    float bestLocal = player.x - player.offsetX;
    for (float local = -BOUND_X; local <= BOUND_X + 1e-3f; local += STEP_X) {
        const float x = local + player.offsetX;
        bool playerSafe = true;
        float losses = 0.0f;
        for (const CourseHazard& hazard : ahead.hazards) {
            if (hazard.stopsPlayer && belowPlayer(hazard.span) && hazard.span.DistanceX(x) < PLAYER_RADIUS + CLEARANCE)
                playerSafe = false;
            if (!hazard.killsHumans) continue;
            // A hazard ahead meets the crowd where the player will be. One the player is past still
            // reaches the humans trailing above while it is armed: dragging them across it costs them.
            if (belowPlayer(hazard.span))
                losses += exposed * ShareInside(hazard.span, x);
            else if (Crosses(hazard.span, player.x, x))
                losses += exposed;
        }
        int coins = 0;
        for (const CourseSpan& coin : ahead.coins)
            if (coin.DistanceX(x) < PLAYER_RADIUS) ++coins;
        // The gate ahead works on the humans that are left.
        const auto survivors = std::max<std::int64_t>(player.crowd - std::lround(losses), 0);
        const std::int64_t crowd = row ? CrowdAt(ahead, *row, rowTaken, x, survivors, skill) : survivors;
        const Score score{playerSafe, crowd, coins, -std::abs(x - player.x)};
        if (!best || score > *best) {
            best = score;
            bestLocal = local;
        }
    }
    return bestLocal;
}

}  // namespace app
