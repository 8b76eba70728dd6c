/*
 * Turns landing points into places in a mound. Place pulls a landing toward the middle, picks a
 * column, lets the human roll to lower neighbours and then books the spot in columns_, so each
 * result depends on all landings before it.
 */
#include "game/controller/GoalHeap.h"

#include <cmath>

namespace Vantrel::Controller {

int GoalHeap::Count(int column) const {
    const auto found = columns_.find(column);
    return found == columns_.end() ? 0 : found->second;
}

glm::vec3 GoalHeap::Place(const glm::vec3& landing) {
    const glm::vec3 centre = GetTransform().GetPosition();
    const float width = columnWidth > 0.0f ? columnWidth : 0.55f;
    // With the default sizes, a landing 3.3 right of the centre gives 3.3 * 0.35 / 0.55 = 2.1, so
    // column 2.
    int column = static_cast<int>(std::lround((landing.x - centre.x) * gather / width));
    for (int roll = 0; roll < MAX_ROLL; ++roll) {
        const int here = Count(column);
        const int left = Count(column - 1);
        const int right = Count(column + 1);
        // Even heights roll left first and odd ones right, so the mound grows on both sides.
        const int lower = left < right || (left == right && here % 2 == 0) ? column - 1 : column + 1;
        // A human may stand at most one layer above its lower neighbour: with 2 here and 0 on both
        // sides it rolls left.
        if (here <= Count(lower) + 1) break;
        column = lower;
    }
    // Takes the count before raising it, so the first human gets layer 0 and height 0.
    const int layer = columns_[column]++;
    const float depth = (layer % 2 == 0 ? -1.0f : 1.0f) * depthSpread * (column % 2 == 0 ? 0.5f : 1.0f);
    return {centre.x + static_cast<float>(column) * width, centre.z + depth, static_cast<float>(layer) * layerHeight};
}

}  // namespace Vantrel::Controller
