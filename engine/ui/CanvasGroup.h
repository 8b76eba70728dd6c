#pragma once
#include "engine/core/Component.h"
#include "engine/scene/Fields.h"

namespace engine {

class SceneObject;

// Settings for a whole subtree of the UI. Groups nest: alphas multiply, and one group that
// is not interactable or does not block raycasts is enough for everything below it.
class CanvasGroup : public Component {
public:
    float alpha = 1.0f;          // 0..1; values outside are clamped where they are used
    bool interactable = true;    // buttons below it take no clicks
    bool blocksRaycasts = true;  // false: the pointer passes through to what lies beneath

    static void Fields(FieldList<CanvasGroup>& f) {
        f.Add("alpha", &CanvasGroup::alpha);
        f.Add("interactable", &CanvasGroup::interactable);
        f.Add("blocksRaycasts", &CanvasGroup::blocksRaycasts);
    }

    // What the groups on `object` and its ancestors add up to.
    static float AlphaAt(const SceneObject& object);
    static bool InteractableAt(const SceneObject& object);
    static bool BlocksRaycastsAt(const SceneObject& object);
};

}  // namespace engine
