/*
 * Empties and counts the frame's batches.
 */
#include "engine/platform/gl/InstanceBatch.h"

namespace engine {

void InstanceBatches::Clear() {
    // The keys stay with empty vectors, so the counts below go through ForEach, which skips those,
    // rather than take the map's size.
    for (auto& [key, instances] : batches_) instances.clear();
}

std::size_t InstanceBatches::BatchCount() const {
    std::size_t count = 0;
    ForEach([&count](const BatchKey&, const std::vector<InstanceData>&) { ++count; });
    return count;
}

std::size_t InstanceBatches::InstanceCount() const {
    std::size_t count = 0;
    ForEach([&count](const BatchKey&, const std::vector<InstanceData>& instances) { count += instances.size(); });
    return count;
}

}  // namespace engine
