#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Sequence.h"

namespace engine {

class Collider;
struct Collision;
struct ComponentType;
class SceneObject;
class Transform;
class World;

// Behaviour attached to a scene object. The world calls the life-cycle steps:
// OnCreate (once, when its object is first active) -> OnActivate -> OnStart (once,
// before the first fixed step or update) -> OnFixedStep / OnUpdate / OnAfterUpdate
// -> OnDeactivate -> OnDestroyed.
class Component : public Object {
public:
    ~Component() override;

    SceneObject& GetSceneObject() const { return *owner_; }
    Transform& GetTransform() const { return *transform_; }
    bool IsActiveAndEnabled() const;
    // Between its OnActivate and its OnDeactivate.
    bool IsActivated() const { return activated_; }

    template <class T>
    T* GetComponent() const;

    // The registered type that made it (an asset load or a clone); null for one made in code.
    const ComponentType* RegisteredType() const { return registeredType_; }

    // Starts the sequence registered under `name`; an unknown name logs an error.
    void StartSequence(std::string_view name);
    // Takes over a sequence whose first step has already run.
    void StartSequence(Sequence sequence);
    void StopAllSequences();

    virtual void OnCreate() {}
    virtual void OnActivate() {}
    virtual void OnDeactivate() {}
    virtual void OnStart() {}
    // The base versions of the per-step hooks note, for the component and for its class, that
    // they were reached: the world then stops calling that hook on the component, and a new
    // component of the class never joins that walk, so a crowd of renderers and colliders costs
    // no walk.
    virtual void OnFixedStep() { NoteUnused(kFixedStepHook); }
    virtual void OnUpdate() { NoteUnused(kUpdateHook); }
    virtual void OnAfterUpdate() { NoteUnused(kAfterUpdateHook); }
    virtual void OnDestroyed() {}
    virtual void OnPause(bool /*paused*/) {}
    virtual void OnTriggerBegin(Collider& /*other*/) {}
    // Told for every step of every touching pair: the base version notes that it was reached,
    // and the physics stops telling the component, and every new one of its class.
    virtual void OnTriggerContinue(Collider& /*other*/) { NoteUnused(kTriggerContinueHook); }
    virtual void OnTriggerEnd(Collider& /*other*/) {}
    virtual void OnCollisionBegin(Collision& /*collision*/) {}
    virtual void OnCollisionEnd(Collision& /*collision*/) {}
    // Called at once by Destroy(), before the end-of-frame destruction; engine parts
    // that must leave a simulation immediately use it.
    virtual void OnDestroyRequested() {}

    // False once the base OnTriggerContinue was reached: the component does nothing with it.
    bool HearsTriggerContinue() const { return !(unusedHooks_ & kTriggerContinueHook); }

protected:
    Component() = default;
    // A component with nothing to do for a while leaves the world's update walk, and rejoins it
    // (after those already in it) when it has work again.
    void SetUpdating(bool updating);
    // The same for the fixed-step and after-update walks, except that a woken component takes
    // back its own place there: it is called in the order it always was.
    void SetFixedStepping(bool stepping);
    void SetAfterUpdating(bool afterUpdating);
    void RegisterSequence(std::string name, std::function<Sequence()> start);

private:
    friend class SceneObject;
    friend class SequenceScheduler;
    friend class World;
    friend struct ComponentType;
    friend class ComponentClass;
    friend class HookLists;
    friend class ComponentsByType;

    static constexpr std::size_t kSequencesAtFirst = 4;
    enum Hook : std::uint16_t {
        kFixedStepHook = 1,
        kUpdateHook = 2,
        kAfterUpdateHook = 4,
        kTriggerContinueHook = 8,
        // Set*(false): leaves that walk at its next pass (the bit of a walk shifted by its hook).
        kFixedStepResting = 16,
        kUpdateResting = 32,
        kAfterUpdateResting = 64,
        // Left that walk while resting.
        kFixedStepUnlisted = 128,
        kUpdateUnlisted = 256,
        kAfterUpdateUnlisted = 512,
    };
    void SetWalking(int hook, bool walking);
    void NoteUnused(std::uint16_t hook);

    // What the world's walks read of every component comes first, so that with the table of
    // calls it fills one cache line of the component's block.
    Transform* transform_ = nullptr;  // its object's, kept at hand for the hot paths
    SceneObject* owner_ = nullptr;
    bool created_ = false;
    bool started_ = false;
    bool activated_ = false;
    bool ended_ = false;  // OnDestroyed has run
    std::uint16_t unusedHooks_ = 0;
    std::uint16_t classIndex_ = 0;  // its class's number when MakeComponent made it (ComponentClass)
    const ComponentType* registeredType_ = nullptr;
    using NamedSequence = std::pair<std::string, std::function<Sequence()>>;
    std::vector<NamedSequence, BlockRecycler::Allocator<NamedSequence>> namedSequences_;  // recycled like the component
    int runningSequences_ = 0;
    std::uint64_t addedOrder_ = 0;   // its place in the world's hook lists (HookLists)
    std::uint64_t updateOrder_ = 0;  // the same in the update list, which it may rejoin at the end
};

}  // namespace engine
