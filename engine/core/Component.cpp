/*
 * Tracks which per-step walks a component takes part in and passes its timed sequences to the
 * world. Resting sets a flag that the walk acts on at its next pass, while waking clears it and
 * rejoins the list only if the component has really left. Sequences are registered as functions by
 * name, so each start makes a new one.
 */
#include "engine/core/Component.h"

#include <string>

#include "engine/core/ComponentClass.h"
#include "engine/core/HookLists.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace engine {

Component::~Component() = default;

bool Component::IsActiveAndEnabled() const { return owner_->IsActiveInHierarchy() && !IsDestroyPending(); }

void Component::SetUpdating(bool updating) { SetWalking(HookLists::Update, updating); }
void Component::SetFixedStepping(bool stepping) { SetWalking(HookLists::FixedStep, stepping); }
void Component::SetAfterUpdating(bool afterUpdating) { SetWalking(HookLists::AfterUpdate, afterUpdating); }

void Component::NoteUnused(std::uint16_t hook) {
    unusedHooks_ |= hook;
    ComponentClass::NoteUnused(classIndex_, hook);
}

void Component::SetWalking(int hook, bool walking) {
    // Shifting picks the walk's bit: hook 1 turns 16 into 32 and 128 into 256, the update bits.
    // HookLists::Hook must number the walks in the order of those flags.
    const auto resting = static_cast<std::uint16_t>(kFixedStepResting << hook);
    const auto unlisted = static_cast<std::uint16_t>(kFixedStepUnlisted << hook);
    if (!walking) {
        unusedHooks_ |= resting;
        return;
    }
    unusedHooks_ &= ~resting;
    // Woken before the walk dropped it, the component still has its place and must not be listed
    // again.
    if (!(unusedHooks_ & unlisted)) return;
    unusedHooks_ &= ~unlisted;
    owner_->GetWorld().Relist(*this, static_cast<HookLists::Hook>(hook));
}

void Component::RegisterSequence(std::string name, std::function<Sequence()> start) {
    // Room for a few at once: a crowd's humans each register theirs.
    if (namedSequences_.empty()) namedSequences_.reserve(kSequencesAtFirst);
    namedSequences_.emplace_back(std::move(name), std::move(start));
}

void Component::StartSequence(std::string_view name) {
    // The first match wins, so a second registration under the same name is never started.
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
