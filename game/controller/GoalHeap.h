#pragma once
#include <unordered_map>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/scene/Fields.h"

namespace Vantrel::Controller {

// Piles the humans that reach the goal's end into a heap: each lands nearer the middle, on those
// already there, and one that would stand too tall over its neighbours rolls down to the lower
// side, so the crowd ends as a mound in the basin instead of a row.
class GoalHeap : public engine::Component {
public:
    float columnWidth = 0.55f;  // how far apart the humans of one layer stand
    float layerHeight = 0.5f;   // how much higher each layer stands
    float depthSpread = 0.35f;  // how far in front of or behind the middle a human may stand
    float gather = 0.35f;       // how much of its distance from the middle a landing human keeps

    // Where a human landing at world `landing` stands: its x, its z and its height over the floor.
    glm::vec3 Place(const glm::vec3& landing);

    static void Fields(engine::FieldList<GoalHeap>& f) {
        f.Add("columnWidth", &GoalHeap::columnWidth);
        f.Add("layerHeight", &GoalHeap::layerHeight);
        f.Add("depthSpread", &GoalHeap::depthSpread);
        f.Add("gather", &GoalHeap::gather);
    }

private:
    static constexpr int MAX_ROLL = 12;  // columns a landing human may roll down the heap

    int Count(int column) const;
    std::unordered_map<int, int> columns_;  // humans standing in each column
};

}  // namespace Vantrel::Controller
