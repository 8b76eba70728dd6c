#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ComponentsByType.h"
#include "engine/core/HookLists.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Sequence.h"
#include "engine/core/SequenceScheduler.h"
#include "engine/core/TagIndex.h"
#include "engine/core/WorldSystem.h"

namespace engine {

// The scene objects of a running game and the frame loop that drives them.
// One world is current at a time; the game reaches it through the free functions below.
class World {
public:
    static constexpr float kFixedDelta = 0.02f;
    static constexpr int kMaxFixedStepsPerFrame = 5;

    // A headless world runs on the clock its caller advances; a real-time one also
    // reads the wall clock for RealtimeSinceStartup.
    explicit World(bool realTimeClock = false);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // Inline: a crowd's steps ask for it thousands of times a frame.
    static World& Current() { return *current_; }
    static World* CurrentOrNull() { return current_; }

    // An active object at the root (or under `parent`). With deferLifeCycle, components added
    // to it run nothing until Awaken() is called on its tree (how assets build whole trees).
    SceneObject& CreateObject(std::string name, Transform* parent = nullptr, bool deferLifeCycle = false);
    // A prototype for the asset cache: never in look-ups, never runs a life-cycle step.
    SceneObject& CreateDormantObject(std::string name, Transform* parent = nullptr);
    // Frees such a prototype and its children at once (the asset cache forgetting a file).
    void DestroyDormant(SceneObject& root);
    // Runs OnCreate and OnActivate over a tree built with deferLifeCycle: depth first,
    // parent before children, components in order.
    void Awaken(SceneObject& root);

    // Takes effect at the end of the frame; the object still answers until then.
    void Destroy(SceneObject& object);
    void Destroy(Component& component);

    SceneObject* FindWithTag(std::string_view tag) const;
    std::vector<SceneObject*> FindObjectsWithTag(std::string_view tag) const;
    // Calls `visit` on every active object tagged `tag`, in instance-id order, with no list made.
    template <class Visit>
    void ForEachObjectWithTag(std::string_view tag, Visit&& visit) const {
        for (SceneObject* object : tags_.Objects(tag))
            if (object && object->IsActiveInHierarchy() && !object->IsDestroyPending()) visit(*object);
    }
    SceneObject* Find(std::string_view name) const;
    template <class T>
    T* FindObjectOfType() const {
        for (Component* c : OfType<T>())
            if (IsLive(*c)) return static_cast<T*>(c);
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType() const {
        std::vector<T*> found;
        for (Component* c : OfType<T>())
            if (IsLive(*c)) found.push_back(static_cast<T*>(c));
        return found;
    }
    // Calls `visit` on every live component of type T, in creation order, with no list made: the
    // walk a harness or a system may take every frame. Components that `visit` makes join the
    // list but are not visited in this walk.
    template <class T, class Visit>
    void ForEachObjectOfType(Visit&& visit) const {
        const std::vector<Component*>& list = OfType<T>();
        for (std::size_t i = 0, count = list.size(); i < count; ++i)
            if (Component* c = list[i]; IsLive(*c)) visit(*static_cast<T*>(c));
    }
    // Every live object, in creation order (root and children alike).
    std::vector<SceneObject*> AllObjects() const;

    // One frame of the game: the frame's input, fixed steps, UI events, updates, sequences,
    // tweens, after-updates, render, destructions, then the end of frame (a scene load).
    void Frame(float dt);
    // Delivered to every component's OnPause (and the systems) at the next frame's start.
    void SetPaused(bool paused);

    // Every root object not kept across scene loads goes at once, with its children.
    void UnloadSceneObjects();
    // Runs OnStart on the components waiting for it (a scene loaded at the end of a frame
    // starts before that frame is drawn).
    void RunPendingStarts();

    template <class T>
    T& GetSystem() {
        const std::size_t slot = SystemSlot<T>();
        if (slot < systemBySlot_.size() && systemBySlot_[slot]) return static_cast<T&>(*systemBySlot_[slot]);
        auto system = std::make_unique<T>(*this);
        T& ref = *system;
        if (slot >= systemBySlot_.size()) systemBySlot_.resize(slot + 1, nullptr);
        systemBySlot_[slot] = system.get();
        systems_.push_back(std::move(system));
        return ref;
    }
    template <class T>
    T* FindSystem() const {
        const std::size_t slot = SystemSlot<T>();
        return slot < systemBySlot_.size() ? static_cast<T*>(systemBySlot_[slot]) : nullptr;
    }

    // Clock (read through engine::Time).
    double GameTime() const { return time_; }
    float DeltaTime() const { return inFixedStep_ ? kFixedDelta : deltaTime_; }
    double RealtimeSinceStartup() const;
    long long FrameCount() const { return frameCount_; }
    int TargetFrameRate() const { return targetFrameRate_; }
    void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }
    bool InFixedStep() const { return inFixedStep_; }
    // Fixed steps begun so far: inside a step, its own number.
    long long FixedStepCount() const { return fixedStepCount_; }

    // Sequence bookkeeping used by Component.
    void AddSequence(Component& owner, Sequence::Handle handle);
    void StopSequences(Component& owner);

private:
    static inline World* current_ = nullptr;

    friend class Component;
    friend class SceneObject;
    static bool IsLive(const Component& c);
    static std::size_t NextSystemSlot();
    template <class T>
    static std::size_t SystemSlot() {
        static const std::size_t slot = NextSystemSlot();
        return slot;
    }
    // Calls each pass on every object of the tree, parent before children, one pass after the
    // other. The tree is listed once, before the first call, since calls may add or move objects.
    template <class... Passes>
    void ForEachInTree(SceneObject& root, Passes&&... passes);
    void OnComponentAdded(SceneObject& object, Component& component);
    void ActivateComponent(Component& component);
    void DeactivateComponent(Component& component);
    void OnActiveChanged(SceneObject& object);
    void IndexTag(SceneObject& object);
    void Register(Component& component);
    // The components of type T or derived from it, live or not, in the order they were added.
    template <class T>
    const std::vector<Component*>& OfType() const {
        return byType_.Of<T>(components_);
    }
    // A component that left a walk to rest rejoins it.
    void Relist(Component& component, HookLists::Hook hook) { hooks_.Rejoin(component, hook); }
    void FixedSteps(float dt);
    void DestroyPending();
    void DestroyNow(SceneObject& object);
    void DestroyComponentNow(Component& component);
    void MarkDestroyed(SceneObject& object);

    std::vector<std::unique_ptr<SceneObject>> objects_;
    std::vector<std::unique_ptr<SceneObject>> dormant_;
    std::vector<Component*> components_;
    // Those of components_ that have started and may implement each per-step hook.
    HookLists hooks_;
    std::vector<Component*> pendingStart_;
    mutable ComponentsByType byType_;
    std::vector<SceneObject*> destroyQueue_;
    std::vector<SceneObject*> treeWalks_;  // the trees being walked, a nested walk's after its caller's
    std::vector<Component*> componentDestroyQueue_;
    // Everything marked to go since the last end of frame, which then leaves every list.
    std::vector<SceneObject*> dyingObjects_;
    std::vector<Component*> dyingComponents_;
    TagIndex tags_;
    SequenceScheduler sequences_;
    std::vector<std::unique_ptr<WorldSystem>> systems_;
    // Systems by a number each system type draws once: components reach their systems on every
    // activation, and a type's name is slow to hash.
    std::vector<WorldSystem*> systemBySlot_;

    bool pauseRequested_ = false;
    bool pauseValue_ = false;
    bool paused_ = false;

    bool realTimeClock_;
    double startWallTime_ = 0;
    double time_ = 0;
    float deltaTime_ = 0;
    float accumulator_ = 0;
    long long frameCount_ = 0;
    long long fixedStepCount_ = 0;
    int targetFrameRate_ = -1;
    bool inFixedStep_ = false;
};

// The game's view of the current world.
SceneObject* FindWithTag(std::string_view tag);
std::vector<SceneObject*> FindObjectsWithTag(std::string_view tag);
SceneObject* Find(std::string_view name);
template <class T>
T* FindObjectOfType() {
    return World::Current().FindObjectOfType<T>();
}
void Destroy(SceneObject* object);
void Destroy(Component* component);
template <class T>
void Destroy(const Ref<T>& ref) {
    Destroy(ref.Get());
}

}  // namespace engine
