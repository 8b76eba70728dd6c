/*
 * Stores changes to a scene object's tag, active flag, parent and components, then tells the
 * world, which keeps the look-ups and runs the life-cycle hooks. A dormant object, or one still
 * awaiting its awakening, changes without a word to the world. Whether an object is active in the
 * hierarchy is cached and pushed down the tree, so reading it needs no walk up.
 */
#include "engine/core/SceneObject.h"

#include "engine/core/World.h"

namespace engine {

SceneObject::SceneObject(World& world, std::string name) : world_(&world), name_(std::move(name)) {}

SceneObject::~SceneObject() = default;

void SceneObject::SetTag(std::string tag) {
    if (tag == tag_) return;
    tag_ = std::move(tag);
    if (!dormant_ && !awaitingAwake_) world_->IndexTag(*this);
}

void SceneObject::SetActive(bool active) {
    if (active == activeSelf_) return;
    activeSelf_ = active;
    RefreshActiveInHierarchy();
    if (!dormant_ && !awaitingAwake_) world_->OnActiveChanged(*this);
}

void SceneObject::OnParentChanged() {
    const bool wasActive = activeInHierarchy_;
    RefreshActiveInHierarchy();
    if (!dormant_ && !awaitingAwake_ && wasActive != activeInHierarchy_) world_->OnActiveChanged(*this);
}

void SceneObject::RefreshActiveInHierarchy() {
    const Transform* parent = transform_.GetParent();
    // Reads the parent's cached flag, so the parent has to be refreshed first; the recursion runs
    // downwards for that reason.
    activeInHierarchy_ = activeSelf_ && (!parent || parent->GetSceneObject().activeInHierarchy_);
    for (Transform* child : transform_.GetChildren()) child->GetSceneObject().RefreshActiveInHierarchy();
}

Component& SceneObject::AddComponent(std::unique_ptr<Component> component) {
    Component& added = *component;
    // Owner and transform are set before the world is told, because OnCreate may run inside that
    // call.
    added.owner_ = this;
    added.transform_ = &GetTransform();
    components_.push_back(std::move(component));
    if (!dormant_ && !awaitingAwake_) world_->OnComponentAdded(*this, added);
    return added;
}

void SceneObject::KeepAcrossSceneLoads() {
    if (transform_.GetParent()) transform_.SetParent(nullptr, true);
    kept_ = true;
}

}  // namespace engine
