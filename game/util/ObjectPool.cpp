/*
 * Hands out clones of a template and reuses those that have been deactivated. CreatePool sets the
 * template and fills the list; GetObject scans it from the front and adds one clone when none is
 * free. Entries are dropped only when CreatePool runs again.
 */
#include "game/util/ObjectPool.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/scene/Instantiate.h"

namespace Vantrel::Util {
namespace {
// The reference is tested first because a destroyed object reads as null.
bool IsFree(const engine::Ref<engine::SceneObject>& object) {
    return object && !object->IsDestroyPending() && !object->IsActiveSelf();
}
}  // namespace

void ObjectPool::CreatePool(engine::SceneObject* obj, int maxCount) {
    _poolObj = obj;
    _poolObjList.clear();
    for (int i = 0; i < maxCount; ++i) {
        engine::SceneObject* created = CreateNewObject();
        if (!created) return;
        created->SetActive(false);
        _poolObjList.emplace_back(created);
    }
}

engine::SceneObject* ObjectPool::GetObject() {
    for (const auto& object : _poolObjList) {
        if (!IsFree(object)) continue;
        object->SetActive(true);
        return object.Get();
    }
    engine::SceneObject* created = CreateNewObject();
    if (!created) return nullptr;
    created->SetActive(true);
    _poolObjList.emplace_back(created);
    return created;
}

engine::SceneObject* ObjectPool::CreateNewObject() {
    if (!_poolObj || _poolObj->IsDestroyPending()) {
        engine::Log::Error("object pool on \"" + GetSceneObject().GetName() +
                           "\": no template to clone (expected a live scene object)");
        return nullptr;
    }
    engine::SceneObject& clone = engine::Instantiate(*_poolObj);
    // The number is the list size before the caller appends the clone: with 102 entries it is 103.
    // Destroyed objects keep their entry, so their numbers are not reused.
    clone.SetName(_poolObj->GetName() + std::to_string(_poolObjList.size() + 1));
    return &clone;
}

}  // namespace Vantrel::Util
