#include "engine/core/Component.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace engine {

Component::~Component() = default;

bool Component::IsActiveAndEnabled() const { return owner_->IsActiveInHierarchy() && !IsDestroyPending(); }

void Component::SetUpdating(bool updating) {
    if (!updating) {
        unusedHooks_ |= kUpdateResting;
        return;
    }
    unusedHooks_ &= ~kUpdateResting;
    if (!(unusedHooks_ & kUpdateUnlisted)) return;
    unusedHooks_ &= ~kUpdateUnlisted;
    owner_->GetWorld().Relist(*this);
}

void Component::RegisterSequence(std::string name, std::function<Sequence()> start) {
    // Room for a few at once: a crowd's humans each register theirs.
    if (namedSequences_.empty()) namedSequences_.reserve(kSequencesAtFirst);
    namedSequences_.emplace_back(std::move(name), std::move(start));
}

void Component::StartSequence(std::string_view name) {
    for (auto& [registered, start] : namedSequences_) {
        if (registered == name) {
            StartSequence(start());
            return;
        }
    }
    Log::Error("no timed sequence named \"" + std::string(name) + "\" on " + owner_->GetName());
}

void Component::StartSequence(Sequence sequence) {
    if (sequence.Done()) return;                 // it finished in its first step
    if (!owner_->IsActiveInHierarchy()) return;  // an inactive object runs no sequences
    owner_->GetWorld().AddSequence(*this, sequence.Release());
}

void Component::StopAllSequences() {
    if (runningSequences_ > 0) owner_->GetWorld().StopSequences(*this);
}

}  // namespace engine
