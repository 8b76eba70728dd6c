/*
 * Turns Bullet's contact manifolds into collision and trigger calls on components. Update drives
 * one pass after a step: Gather rebuilds the sorted pair list, then DeliverChanges merges it with
 * the last step's list and hands each difference to Deliver, which calls Notify once for each
 * side. Pairs hold raw Collider pointers across steps, so the ids packed in the key and the
 * retired list decide whether a pointer may still be read. Handlers run in the middle of the merge
 * and may take colliders out of the simulation.
 */
#include "engine/physics/ContactTracker.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/SimObject.h"

namespace engine {
namespace {

// The deepest point at or below zero distance, or -1 when the shapes only come near.
int DeepestTouch(const btPersistentManifold& manifold) {
    // Starting at depth zero leaves out positive gaps but keeps an exact touch; distances 0.02,
    // -0.01 and -0.03 give index 2.
    int deepest = -1;
    btScalar depth = 0;
    for (int i = 0; i < manifold.getNumContacts(); ++i) {
        const btScalar distance = manifold.getContactPoint(i).getDistance();
        if (distance <= depth) {
            depth = distance;
            deepest = i;
        }
    }
    return deepest;
}

// Every component of the receiver's object (and of its body's) that is active and `hears` the event.
template <class Hears, class F>
void ForEachListener(const Collider& receiver, Hears&& hears, F&& call) {
    // The size is read again on each turn and no iterator is held while a handler runs.
    auto notify = [&hears, &call](SceneObject& object) {
        const auto& components = object.GetComponents();
        // Whether the class hears it is a bit of the component; its activity is its object's.
        for (std::size_t i = 0; i < components.size(); ++i)
            if (hears(*components[i]) && components[i]->IsActiveAndEnabled()) call(*components[i]);
    };
    SceneObject& own = receiver.GetSceneObject();
    notify(own);
    const PhysicsBody* body = receiver.GetAttachedBody();
    // A body on the collider's own object was covered by the first call, so its components are not
    // told twice.
    if (body && &body->GetSceneObject() != &own) notify(body->GetSceneObject());
}

// `event` indexes the handler tables: begin, continue, end (solid pairs have no continue).
void Notify(Collider& receiver, Collider& other, const glm::vec3& point, const glm::vec3& normal, bool trigger,
            int event) {
    // The order of both tables must match ContactTracker::Event, whose value is the index.
    static constexpr void (Component::*kTriggerEvents[])(Collider&) = {
        &Component::OnTriggerBegin, &Component::OnTriggerContinue, &Component::OnTriggerEnd};
    static constexpr void (Component::*kCollisionEvents[])(Collision&) = {&Component::OnCollisionBegin, nullptr,
                                                                          &Component::OnCollisionEnd};
    constexpr int kContinue = 1;
    const auto everyone = [](const Component&) { return true; };
    if (trigger) {
        const auto hearsContinue = [](const Component& c) { return c.HearsTriggerContinue(); };
        const auto call = [&](Component& c) { (c.*kTriggerEvents[event])(other); };
        if (event == kContinue)
            ForEachListener(receiver, hearsContinue, call);
        else
            ForEachListener(receiver, everyone, call);
        return;
    }
    // One Collision is shared by all listeners of this side, so a change made by one handler is
    // seen by the next.
    Collision collision{&other, &other.GetSceneObject(), point, normal};
    ForEachListener(receiver, everyone, [&](Component& c) { (c.*kCollisionEvents[event])(collision); });
}

}  // namespace

void ContactTracker::Gather(btDispatcher& dispatcher) {
    current_.clear();
    const int count = dispatcher.getNumManifolds();
    for (int i = 0; i < count; ++i) {
        const btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(i);
        const int deepest = DeepestTouch(manifold);
        if (deepest < 0) continue;
        const btManifoldPoint& point = manifold.getContactPoint(deepest);
        // The cast is unchecked: each body in the world must carry its SimObject as user pointer.
        const auto& first = *static_cast<const SimObject*>(manifold.getBody0()->getUserPointer());
        const auto& second = *static_cast<const SimObject*>(manifold.getBody1()->getUserPointer());
        Collider* a = &first.ColliderAt(point.m_index0);
        Collider* b = &second.ColliderAt(point.m_index1);
        glm::vec3 normal = ToGlm(point.m_normalWorldOnB);
        // Ordering by id gives a pair the same key whichever way round Bullet reports it; the
        // normal flips along, to keep pointing from b towards a.
        if (b->simId_ < a->simId_) {
            std::swap(a, b);
            normal = -normal;
        }
        // Reads the flag the shape was built with, not the public field, which code may have
        // changed since.
        const bool trigger = a->built_.isTrigger || b->built_.isTrigger;
        // Ids 3 and 5 with a trigger give 3 << 33 | 5 << 1 | 1; IdB gets 5 back because its cast
        // drops the bits of the higher-placed id.
        const std::uint64_t key =
            (std::uint64_t{a->simId_} << 33) | (std::uint64_t{b->simId_} << 1) | (trigger ? 1u : 0u);
        const glm::vec3 middle = ToGlm((point.getPositionWorldOnA() + point.getPositionWorldOnB()) * btScalar(0.5));
        current_.push_back({key, a, b, middle, normal});
    }
    auto byKey = [](const Pair& x, const Pair& y) { return x.key < y.key; };
    std::sort(current_.begin(), current_.end(), byKey);
    // A compound against a compound can bring the same pair in two manifolds.
    current_.erase(
        std::unique(current_.begin(), current_.end(), [](const Pair& x, const Pair& y) { return x.key == y.key; }),
        current_.end());
}

// Compares ids from the key alone, because the pair's pointers may no longer be valid.
bool ContactTracker::WasRetired(const Pair& pair) const {
    return std::binary_search(retiredBeforeStep_.begin(), retiredBeforeStep_.end(), pair.IdA()) ||
           std::binary_search(retiredBeforeStep_.begin(), retiredBeforeStep_.end(), pair.IdB());
}

bool ContactTracker::InSimulation(const Pair& pair) const {
    // A collider that left, or came back under another id, no longer matches the id in the key.
    return pair.a->simId_ == pair.IdA() && pair.b->simId_ == pair.IdB();
}

void ContactTracker::Deliver(const Pair& pair, Event event) {
    const bool trigger = pair.IsTrigger();
    if (!trigger && event == Event::Continue) return;
    // A begin or continue happened in this step: both sides hear it, even when the first
    // handler takes a collider out. An end is not told for a collider that has left.
    if (event == Event::End && !InSimulation(pair)) return;
    const int index = static_cast<int>(event);
    Notify(*pair.a, *pair.b, pair.point, pair.normal, trigger, index);
    Notify(*pair.b, *pair.a, pair.point, -pair.normal, trigger, index);
}

// Merges two sorted lists: previous keys 10 and 14 against current 14 and 20 give an end for 10, a
// continue for 14 and a begin for 20.
void ContactTracker::DeliverChanges(bool triggers) {
    auto skip = [triggers](const std::vector<Pair>& pairs, std::size_t& k) {
        while (k < pairs.size() && pairs[k].IsTrigger() != triggers) ++k;
    };
    std::size_t i = 0, j = 0;
    while (true) {
        skip(previous_, i);
        skip(current_, j);
        if (i == previous_.size() && j == current_.size()) return;
        if (j == current_.size() || (i < previous_.size() && previous_[i].key < current_[j].key)) {
            // The retired check comes first, since Deliver reads the colliders through their
            // pointers.
            if (!WasRetired(previous_[i])) Deliver(previous_[i], Event::End);
            ++i;
        } else if (i == previous_.size() || current_[j].key < previous_[i].key) {
            Deliver(current_[j++], Event::Begin);
        } else {
            Deliver(current_[j++], Event::Continue);
            ++i;
        }
    }
}

void ContactTracker::Update(btDispatcher& dispatcher) {
    Gather(dispatcher);
    // Swapping before delivery leaves ids retired by this step's handlers for the next Update,
    // when these pairs are the previous ones. Until this one returns, such colliders must stay
    // alive: later pairs still read them.
    retiredBeforeStep_.swap(retired_);
    retired_.clear();
    std::sort(retiredBeforeStep_.begin(), retiredBeforeStep_.end());
    DeliverChanges(true);
    DeliverChanges(false);
    previous_.swap(current_);
}

}  // namespace engine
