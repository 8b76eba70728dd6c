#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentClass.h"
#include "engine/core/Object.h"
#include "engine/core/TagIndex.h"
#include "engine/core/Transform.h"

namespace engine {

class World;

// In recycled blocks: a crowd's objects make and drop these lists by the thousand.
using ComponentList = std::vector<std::unique_ptr<Component>, BlockRecycler::Allocator<std::unique_ptr<Component>>>;

// A node of the scene: name, tag, layer, active flag, a transform and ordered components.
// Objects are made by the world (World::CreateObject, Instantiate, scene and prefab loads).
class SceneObject : public Object {
public:
    ~SceneObject() override;

    const std::string& GetName() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& GetTag() const { return tag_; }
    void SetTag(std::string tag);
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int GetLayer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }

    Transform& GetTransform() { return transform_; }
    const Transform& GetTransform() const { return transform_; }

    bool IsActiveSelf() const { return activeSelf_; }
    bool IsActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    // Outside a tree under construction, an active object runs the new component's
    // OnCreate and OnActivate before this returns.
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        return static_cast<T&>(AddComponent(MakeComponent<T>(std::forward<Args>(args)...)));
    }
    Component& AddComponent(std::unique_ptr<Component> component);
    // Room for `count` components in all, so adding them one by one does not regrow the list.
    void ReserveComponents(std::size_t count) { components_.reserve(count); }
    const ComponentList& GetComponents() const { return components_; }

    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (auto* found = ComponentClass::As<T>(c.get())) return found;
        return nullptr;
    }
    // Depth first, this object first; inactive objects only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (auto* found = GetComponent<T>()) return found;
        for (const Transform* child : transform_.GetChildren())
            if (auto* found = child->GetSceneObject().GetComponentInChildren<T>(includeInactive)) return found;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        CollectInChildren<T>(found, includeInactive);
        return found;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const Transform* t = &transform_; t; t = t->GetParent())
            if (auto* found = t->GetSceneObject().GetComponent<T>()) return found;
        return nullptr;
    }

    // Keeps this object (moved to the root) alive when another scene is loaded.
    void KeepAcrossSceneLoads();
    bool IsKeptAcrossSceneLoads() const { return kept_; }

    World& GetWorld() const { return *world_; }

private:
    friend class World;
    friend class Transform;
    friend class TagIndex;
    SceneObject(World& world, std::string name);
    void OnParentChanged();

    template <class T>
    void CollectInChildren(std::vector<T*>& found, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (const auto& c : components_)
            if (auto* match = ComponentClass::As<T>(c.get())) found.push_back(match);
        for (const Transform* child : transform_.GetChildren())
            child->GetSceneObject().CollectInChildren<T>(found, includeInactive);
    }
    void RefreshActiveInHierarchy();

    World* world_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool kept_ = false;
    bool dormant_ = false;               // a prototype held by the asset cache: no life cycle, not in look-ups
    bool awaitingAwake_ = false;         // built by an asset load; its life cycle starts at World::Awaken
    TagIndex::List* tagList_ = nullptr;  // the world's list of its tag, once it is in it
    std::size_t tagSlot_ = 0;            // its place there
    Transform transform_{*this};
    ComponentList components_;
};

template <class T>
T* Component::GetComponent() const {
    return owner_->GetComponent<T>();
}

}  // namespace engine
