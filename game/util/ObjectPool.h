#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/scene/Fields.h"

namespace Vantrel::Util {

// Recycles clones of one template. An inactive object is free, an active one is in use;
// users give an object back by deactivating it.
class ObjectPool : public engine::Component {
public:
    // Clones `obj` maxCount times up front, each one inactive.
    void CreatePool(engine::SceneObject* obj, int maxCount);
    // The first free object, activated; a new clone when every object is in use. Objects
    // destroyed by someone else are never handed out. Null only without a template.
    engine::SceneObject* GetObject();

    // Every object the pool has made, in creation order (destroyed ones read as null).
    const std::vector<engine::Ref<engine::SceneObject>>& Objects() const { return _poolObjList; }

    static void Fields(engine::FieldList<ObjectPool>&) {}

private:
    // A clone named after the template and its creation number ("block_row" + 103).
    engine::SceneObject* CreateNewObject();

    engine::Ref<engine::SceneObject> _poolObj;
    std::vector<engine::Ref<engine::SceneObject>> _poolObjList;
};

}  // namespace Vantrel::Util
