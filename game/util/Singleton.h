#pragma once
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace Vantrel::Util {

// A component of which the game uses one instance. Instance() finds the first active
// component of the type and remembers it until that one is destroyed; it never makes one.
template <class T>
class Singleton : public engine::Component {
public:
    static inline engine::Ref<T> instance;

    static T* Instance() {
        if (!instance) instance = engine::World::Current().FindObjectOfType<T>();
        return instance.Get();
    }

protected:
    // A copy that arrives with a reloaded scene removes its own scene object.
    // True when this component was such a copy.
    bool DestroyIfDuplicate() {
        if (Instance() == static_cast<T*>(this)) return false;
        engine::Destroy(&GetSceneObject());
        return true;
    }

    // The instance keeps its scene object across scene loads; a copy removes itself.
    void KeepSingleInstanceAcrossSceneLoads() {
        if (!DestroyIfDuplicate()) GetSceneObject().KeepAcrossSceneLoads();
    }
};

}  // namespace Vantrel::Util

namespace CommonLibrary::Util {

// The same single instance, which also keeps its own scene object across scene loads.
template <class T>
class Singleton : public Vantrel::Util::Singleton<T> {
public:
    void OnCreate() override { this->KeepSingleInstanceAcrossSceneLoads(); }
};

}  // namespace CommonLibrary::Util
