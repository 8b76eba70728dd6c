/*
 * Runs a game world: it owns the scene objects, switches their components on and off, calls hooks
 * and systems in a set order each frame, and frees what was destroyed. A component is registered,
 * then activated (OnCreate the first time, then OnActivate), and queued so that RunPendingStarts
 * can join it to the hook lists and call OnStart. Destroy marks and queues; DestroyPending later
 * runs the closing hooks, clears the plain pointer lists, and frees the memory last. Hooks may
 * create, switch or destroy things at nearly every point, so state flags are set before a hook is
 * called and lists are walked by index.
 */
#include "engine/core/World.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/core/SortedErase.h"

namespace engine {
namespace {
// Live worlds, oldest first: when the current one goes, the newest one still alive is current,
// whatever order they end in.
std::vector<World*>& LiveWorlds() {
    // Built on the first call, so a world constructed during static initialisation finds it ready.
    static std::vector<World*> worlds;
    return worlds;
}

double WallSeconds() {
    using namespace std::chrono;
    // The steady clock never steps back when the system time is changed. Its zero point is
    // arbitrary, so only differences between two readings mean anything.
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// Parents come before their children, and siblings keep their child order.
void ListTree(SceneObject& root, std::vector<SceneObject*>& out) {
    out.push_back(&root);
    for (Transform* child : root.GetTransform().GetChildren()) ListTree(child->GetSceneObject(), out);
}
// A hook may bring in a new system (a click that starts the first tween): walk by index.
template <class... Args>
void RunSystems(const std::vector<std::unique_ptr<WorldSystem>>& systems, void (WorldSystem::*hook)(Args...),
                Args... args) {
    // The size is read again each turn, so a system added by a hook gets that same hook in this
    // pass. The vector may reallocate meanwhile, but the running system stays put behind its
    // unique_ptr.
    for (std::size_t i = 0; i < systems.size(); ++i) ((*systems[i]).*hook)(args...);
}
}  // namespace

// Lists the tree first and then runs each pass over the whole list, so hooks may reparent objects
// without upsetting the walk; objects that join the tree meanwhile are not visited. Nested walks
// share treeWalks_ as a stack: an outer walk of 3 objects holds places 0 to 2, a walk started
// inside it takes 3 onward and cuts back to 3. Access is by index because a nested walk may
// reallocate the vector.
template <class... Passes>
void World::ForEachInTree(SceneObject& root, Passes&&... passes) {
    const std::size_t begin = treeWalks_.size();
    ListTree(root, treeWalks_);
    const std::size_t end = treeWalks_.size();
    const auto walk = [&](auto& pass) {
        for (std::size_t i = begin; i < end; ++i) pass(*treeWalks_[i]);
    };
    (walk(passes), ...);
    treeWalks_.resize(begin);
}

// One counter serves all worlds, so a number is never handed out twice.
std::size_t World::NextSystemSlot() {
    static std::size_t next = 0;
    return next++;
}

World::World(bool realTimeClock) : realTimeClock_(realTimeClock), startWallTime_(WallSeconds()) {
    LiveWorlds().push_back(this);
    current_ = this;
}

World::~World() {
    sequences_.Clear();
    // Components may reach the world while they go; keep it current until the end.
    objects_.clear();
    // Systems go after the objects, so that a component's destructor can still reach them.
    dormant_.clear();
    systems_.clear();
    std::vector<World*>& live = LiveWorlds();
    live.erase(std::find(live.begin(), live.end(), this));
    // With worlds A, B and C and C current, ending C makes B current, while ending A leaves C in
    // place.
    if (current_ == this) current_ = live.empty() ? nullptr : live.back();
}

// activated_ alone is not enough: a destroyed component keeps it until DestroyPending deactivates
// it.
bool World::IsLive(const Component& c) {
    return c.activated_ && !c.IsDestroyPending() && c.GetSceneObject().IsActiveInHierarchy();
}

double World::RealtimeSinceStartup() const { return realTimeClock_ ? WallSeconds() - startWallTime_ : time_; }

SceneObject& World::CreateObject(std::string name, Transform* parent, bool deferLifeCycle) {
    // Append only: DestroyPending finds the dying in objects_ by a halving search on the instance
    // id, so the list must stay in ascending id order.
    objects_.push_back(std::unique_ptr<SceneObject>(new SceneObject(*this, std::move(name))));
    SceneObject& object = *objects_.back();
    object.awaitingAwake_ = deferLifeCycle;
    if (parent) object.GetTransform().SetParent(parent, false);
    object.RefreshActiveInHierarchy();
    // A deferred object stays out of the tag index, Find and AllObjects until Awaken.
    if (!deferLifeCycle) tags_.Add(object);
    return object;
}

// Dormant objects live in a list of their own, so Find, AllObjects and the tag index don't see
// them, and OnActiveChanged passes them over.
SceneObject& World::CreateDormantObject(std::string name, Transform* parent) {
    dormant_.push_back(std::unique_ptr<SceneObject>(new SceneObject(*this, std::move(name))));
    SceneObject& object = *dormant_.back();
    object.dormant_ = true;
    if (parent) object.GetTransform().SetParent(parent, false);
    object.RefreshActiveInHierarchy();
    return object;
}

void World::DestroyDormant(SceneObject& root) {
    if (!root.dormant_) return;
    // Detached first, or a parent that lives on would keep a pointer to a freed child.
    root.GetTransform().SetParent(nullptr, false);
    ForEachInTree(root, [](SceneObject& o) { o.destroyPending_ = true; });
    std::erase_if(dormant_, [](const std::unique_ptr<SceneObject>& o) { return o->IsDestroyPending(); });
}

void World::Awaken(SceneObject& root) {
    root.RefreshActiveInHierarchy();
    ForEachInTree(root, [this](SceneObject& object) {
        if (!object.awaitingAwake_) return;
        // Cleared before the hooks below run: OnActiveChanged skips objects that still wait, so a
        // switch made inside an OnCreate would otherwise reach no component.
        object.awaitingAwake_ = false;
        tags_.Add(object);
        // Components added by OnCreate here are registered by AddComponent itself.
        const std::size_t count = object.components_.size();
        for (std::size_t i = 0; i < count; ++i) {
            Register(*object.components_[i]);
            // Asked for each component, since the OnCreate of an earlier one may have switched the
            // object off. The rest are then registered but stay off until OnActiveChanged.
            if (object.IsActiveInHierarchy()) ActivateComponent(*object.components_[i]);
        }
    });
}

void World::OnComponentAdded(SceneObject& object, Component& component) {
    Register(component);
    if (object.IsActiveInHierarchy()) ActivateComponent(component);
}

void World::Register(Component& component) {
    // Must stay in ascending addedOrder_, which DestroyPending searches by halving.
    components_.push_back(&component);
    byType_.Add(component);
    hooks_.Number(component);
}

void World::ActivateComponent(Component& component) {
    if (component.activated_ || component.IsDestroyPending()) return;
    // Set before the hooks, so that a nested call for the same component returns at once.
    component.activated_ = true;
    if (!component.created_) {
        component.created_ = true;
        component.OnCreate();
    }
    if (!component.activated_) return;  // OnCreate deactivated it again
    component.OnActivate();
    // A component switched on, off and on again before its start is queued twice; RunPendingStarts
    // skips the second entry by started_.
    if (!component.started_) pendingStart_.push_back(&component);
}

void World::DeactivateComponent(Component& component) {
    if (!component.activated_) return;
    component.activated_ = false;
    // Sequences end here for good rather than wait for the next activation. An entry in
    // pendingStart_ does stay, and counts again once the component is back on.
    component.StopAllSequences();
    component.OnDeactivate();
}

// Can be called for a whole tree whatever has changed in it: components already in the right state
// return early. The active flag is read for each component because a hook may flip it midway.
void World::OnActiveChanged(SceneObject& object) {
    ForEachInTree(object, [this](SceneObject& o) {
        if (o.dormant_ || o.awaitingAwake_) return;
        for (std::size_t i = 0; i < o.components_.size(); ++i) {
            Component& c = *o.components_[i];
            if (o.IsActiveInHierarchy())
                ActivateComponent(c);
            else
                DeactivateComponent(c);
        }
    });
}

void World::IndexTag(SceneObject& object) {
    // Remove goes by the list the object was added to, so this works after the tag has changed;
    // Add then files it under the new one.
    tags_.Remove(object);
    // An object on its way out stays out: it may have left for good already, before it is freed.
    if (!object.IsDestroyPending()) tags_.Add(object);
}

// The object stays in memory until DestroyPending. Calls for an object already marked, by itself
// or with an ancestor, do nothing.
void World::Destroy(SceneObject& object) {
    if (object.IsDestroyPending()) return;
    MarkDestroyed(object);
    destroyQueue_.push_back(&object);
}

void World::MarkDestroyed(SceneObject& object) {
    // The whole tree is marked before its components hear of it, so each knows what goes with it.
    ForEachInTree(
        object,
        [this](SceneObject& o) {
            o.destroyPending_ = true;
            dyingObjects_.push_back(&o);
        },
        [this](SceneObject& o) {
            for (auto& c : o.components_) {
                // Destroyed alone earlier, so it has already had its OnDestroyRequested.
                if (c->IsDestroyPending()) continue;
                c->destroyPending_ = true;
                dyingComponents_.push_back(c.get());
                c->OnDestroyRequested();
            }
        });
}

void World::Destroy(Component& component) {
    if (component.IsDestroyPending()) return;
    component.destroyPending_ = true;
    dyingComponents_.push_back(&component);
    component.OnDestroyRequested();
    componentDestroyQueue_.push_back(&component);
}

SceneObject* World::FindWithTag(std::string_view tag) const {
    for (SceneObject* object : tags_.Objects(tag))
        if (object && object->IsActiveInHierarchy() && !object->IsDestroyPending()) return object;
    return nullptr;
}

std::vector<SceneObject*> World::FindObjectsWithTag(std::string_view tag) const {
    std::vector<SceneObject*> result;
    ForEachObjectWithTag(tag, [&result](SceneObject& object) { result.push_back(&object); });
    return result;
}

// Scans in creation order, so the oldest active match wins, at the cost of a walk over the
// objects.
SceneObject* World::Find(std::string_view name) const {
    for (const auto& object : objects_)
        if (!object->awaitingAwake_ && object->GetName() == name && object->IsActiveInHierarchy() &&
            !object->IsDestroyPending())
            return object.get();
    return nullptr;
}

// Inactive objects are included, unlike in Find.
std::vector<SceneObject*> World::AllObjects() const {
    std::vector<SceneObject*> result;
    result.reserve(objects_.size());
    for (const auto& object : objects_)
        if (!object->awaitingAwake_ && !object->IsDestroyPending()) result.push_back(object.get());
    return result;
}

// Takes effect in the next Frame to check for it, and the last call before that wins: pausing and
// resuming in between tells nobody.
void World::SetPaused(bool paused) {
    pauseRequested_ = true;
    pauseValue_ = paused;
}

void World::UnloadSceneObjects() {
    // Collected before anything is destroyed, because OnDestroyRequested may create objects and so
    // reallocate objects_. The keep flag counts on roots alone: a child goes or stays with its
    // root.
    std::vector<SceneObject*> roots;
    for (const auto& object : objects_)
        if (!object->GetTransform().GetParent() && !object->IsKeptAcrossSceneLoads()) roots.push_back(object.get());
    for (SceneObject* root : roots) Destroy(*root);
    DestroyPending();
}

void World::RunPendingStarts() {
    // Starts may create objects that need starting too.
    for (std::size_t i = 0; i < pendingStart_.size(); ++i) {
        Component* c = pendingStart_[i];
        if (c->started_ || !IsLive(*c)) continue;
        // Set before OnStart, so repeated entries further down the queue are skipped.
        c->started_ = true;
        hooks_.Join(*c);
        c->OnStart();
    }
    // Components that were off stay queued and start once they are live again.
    std::erase_if(pendingStart_, [](Component* c) { return c->started_ || c->IsDestroyPending(); });
}

void World::FixedSteps(float dt) {
    accumulator_ += dt;
    int steps = 0;
    // With a step of 0.02 s, a frame of 0.05 s runs two steps and carries 0.01 s over. The small
    // tolerance keeps a sum that rounding left just short of a step from waiting for the next
    // frame.
    while (accumulator_ >= kFixedDelta - 1e-6f && steps < kMaxFixedStepsPerFrame) {
        accumulator_ -= kFixedDelta;
        ++steps;
        // What a contact created in the last step starts before its first step or contact.
        if (steps > 1) RunPendingStarts();
        inFixedStep_ = true;
        ++fixedStepCount_;
        RunSystems(systems_, &WorldSystem::FixedStepBegin);
        // Runs before the physics step, so what components set here counts in the same step.
        hooks_.Run(HookLists::FixedStep);
        RunSystems(systems_, &WorldSystem::PhysicsStep, kFixedDelta);
        RunSystems(systems_, &WorldSystem::FixedStepEnd);
        inFixedStep_ = false;
    }
    // A frame too long for the steps drops its backlog instead of carrying it into the next frame.
    if (steps == kMaxFixedStepsPerFrame) accumulator_ = std::fmod(accumulator_, kFixedDelta);
}

void World::AddSequence(Component& owner, Sequence::Handle handle) { sequences_.Add(owner, handle); }

void World::StopSequences(Component& owner) { sequences_.Stop(owner); }

void World::DestroyComponentNow(Component& component) {
    if (component.ended_) return;  // destroyed alone, then its object followed in the same frame
    component.ended_ = true;
    DeactivateComponent(component);
    // DeactivateComponent returns early for a component that is already off, so its sequences are
    // stopped here as well.
    component.StopAllSequences();
    // OnDestroyed pairs with OnCreate: a component that was never activated gets neither.
    if (component.created_) component.OnDestroyed();
}

void World::DestroyNow(SceneObject& root) {
    ForEachInTree(root, [this](SceneObject& o) {
        o.destroyPending_ = true;
        dyingObjects_.push_back(&o);  // children added since the Destroy call go too
        for (auto& c : o.components_) {
            c->destroyPending_ = true;
            dyingComponents_.push_back(c.get());
            DestroyComponentNow(*c);
        }
        tags_.Remove(o);
    });
    // Detached after the hooks, so OnDestroyed still sees the parent, and before the memory goes,
    // so a surviving parent keeps no dangling child.
    root.GetTransform().SetParent(nullptr, true);
}

void World::DestroyPending() {
    if (destroyQueue_.empty() && componentDestroyQueue_.empty()) return;
    // OnDestroyed may destroy more; keep going until nothing is queued.
    std::vector<Component*> deadComponents;
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        // The queues are emptied before any hook runs: if the OnDestroyed of one object destroys
        // another, that one lands in the fresh queue and gets the next round.
        auto objects = std::move(destroyQueue_);
        destroyQueue_.clear();
        auto comps = std::move(componentDestroyQueue_);
        componentDestroyQueue_.clear();
        for (Component* c : comps) {
            if (c->GetSceneObject().IsDestroyPending()) continue;  // goes with its object
            DestroyComponentNow(*c);
            deadComponents.push_back(c);
        }
        for (SceneObject* o : objects) DestroyNow(*o);
        // Emptied queues keep their room for the next frame's destructions.
        if (destroyQueue_.empty()) {
            objects.clear();
            destroyQueue_.swap(objects);
        }
        if (componentDestroyQueue_.empty()) {
            comps.clear();
            componentDestroyQueue_.swap(comps);
        }
    }
    sequences_.DropStopped();
    // The lists keep the order things were made in: sorted the same way, the dying leave them
    // without a look at the living.
    const auto added = [](const Component& c) { return c.addedOrder_; };
    const auto made = [](const SceneObject& o) { return o.GetInstanceID(); };
    // A target can be listed twice, by MarkDestroyed and again by DestroyNow.
    SortUnique(dyingComponents_, added);
    SortUnique(dyingObjects_, made);
    // For example, with orders 1 to 6 and 2 and 5 dying, places 1 and 4 are found, 3, 4 and 6 move
    // down, and 1, 3, 4, 6 remain. The plain pointer lists are cleared while the dying are still
    // in memory, since their order and flags are read here.
    EraseSorted(components_, dyingComponents_, added);
    hooks_.DropDestroyed(dyingComponents_);
    byType_.DropDestroyed(dyingComponents_);
    std::erase_if(pendingStart_, [](Component* c) { return c->IsDestroyPending(); });
    dyingComponents_.clear();
    // Must come before objects_ is cut: the object of such a component may have been destroyed in
    // a later round, and would take the component with it.
    for (Component* c : deadComponents) {
        auto& list = c->GetSceneObject().components_;
        std::erase_if(list, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
    }
    EraseSorted(objects_, dyingObjects_, made);
    dyingObjects_.clear();
}

void World::Frame(float dt) {
    deltaTime_ = dt;
    time_ += dt;
    ++frameCount_;

    RunSystems(systems_, &WorldSystem::FrameBegin);
    if (pauseRequested_) {
        // Cleared before OnPause is called, so a SetPaused made inside it holds for the next
        // frame.
        pauseRequested_ = false;
        if (pauseValue_ != paused_) {
            paused_ = pauseValue_;
            for (std::size_t i = 0; i < components_.size(); ++i)
                if (IsLive(*components_[i])) components_[i]->OnPause(paused_);
            RunSystems(systems_, &WorldSystem::Paused, paused_);
        }
    }
    // Things made late in the last frame start here, ahead of this frame's fixed steps and
    // updates.
    RunPendingStarts();
    FixedSteps(dt);
    RunSystems(systems_, &WorldSystem::UiEvents);
    // What a click has just created gets its OnStart before the update hooks of the same frame.
    RunPendingStarts();
    hooks_.Run(HookLists::Update);
    sequences_.Resume(frameCount_, time_);
    RunSystems(systems_, &WorldSystem::Animate, dt);
    hooks_.Run(HookLists::AfterUpdate);
    RunSystems(systems_, &WorldSystem::Render);
    // After Render, so objects destroyed during the frame stay in memory until it has been drawn,
    // and before FrameEnd, which finds them gone.
    DestroyPending();
    RunSystems(systems_, &WorldSystem::FrameEnd);
}

SceneObject* FindWithTag(std::string_view tag) { return World::Current().FindWithTag(tag); }
std::vector<SceneObject*> FindObjectsWithTag(std::string_view tag) { return World::Current().FindObjectsWithTag(tag); }
SceneObject* Find(std::string_view name) { return World::Current().Find(name); }
// Goes to the world that owns the object, which need not be the current one.
void Destroy(SceneObject* object) {
    if (object) object->GetWorld().Destroy(*object);
}
void Destroy(Component* component) {
    if (component) component->GetSceneObject().GetWorld().Destroy(*component);
}

}  // namespace engine

namespace engine::Time {
double Now() { return World::Current().GameTime(); }
float Delta() { return World::Current().DeltaTime(); }
// A constant of the class, so unlike its neighbours it needs no current world.
float FixedDelta() { return World::kFixedDelta; }
double RealtimeSinceStartup() { return World::Current().RealtimeSinceStartup(); }
long long FrameCount() { return World::Current().FrameCount(); }
int TargetFrameRate() { return World::Current().TargetFrameRate(); }
void SetTargetFrameRate(int fps) { World::Current().SetTargetFrameRate(fps); }
}  // namespace engine::Time
