/*
 * Combines the canvas groups from an object up to its root into one alpha or flag. Each query
 * passes ForEachGroupAbove a lambda that gathers the result and says whether to go on; with no
 * live group the result is 1 or true.
 */
#include "engine/ui/CanvasGroup.h"

#include <algorithm>

#include "engine/core/ComponentClass.h"
#include "engine/core/SceneObject.h"

namespace engine {
namespace {
// Calls f(group) for every live group on `object` and its ancestors, nearest first, until f returns false.
template <class F>
void ForEachGroupAbove(const SceneObject& object, F&& f) {
    for (const Transform* t = &object.GetTransform(); t; t = t->GetParent())
        for (const auto& component : t->GetSceneObject().GetComponents())
            if (const auto* group = ComponentClass::As<CanvasGroup>(component.get());
                group && group->IsActiveAndEnabled())
                if (!f(*group)) return;
}
}  // namespace

float CanvasGroup::AlphaAt(const SceneObject& object) {
    float alpha = 1.0f;
    ForEachGroupAbove(object, [&alpha](const CanvasGroup& group) {
        // Clamped before multiplying, so alphas of 2 and 0.5 give 0.5, not 1.
        alpha *= std::clamp(group.alpha, 0.0f, 1.0f);
        return true;
    });
    return alpha;
}

bool CanvasGroup::InteractableAt(const SceneObject& object) {
    bool interactable = true;
    // The single = stores the flag and returns it, so the walk ends at the first false.
    ForEachGroupAbove(object, [&interactable](const CanvasGroup& group) { return interactable = group.interactable; });
    return interactable;
}

bool CanvasGroup::BlocksRaycastsAt(const SceneObject& object) {
    bool blocks = true;
    ForEachGroupAbove(object, [&blocks](const CanvasGroup& group) { return blocks = group.blocksRaycasts; });
    return blocks;
}

}  // namespace engine
