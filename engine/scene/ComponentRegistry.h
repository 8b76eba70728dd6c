#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/core/ComponentClass.h"
#include "engine/scene/Fields.h"

namespace engine {

// A component type that assets can name: how to make one and its serialized fields.
struct ComponentType {
    std::string name;
    std::unique_ptr<Component> (*create)() = nullptr;
    std::vector<std::shared_ptr<const FieldInfo>> fields;

    const FieldInfo* Field(std::string_view fieldName) const;
    // A new component that remembers this type, so copying it needs no look-up.
    std::unique_ptr<Component> Make() const;
};

// Every component type that scene and prefab files can hold, by name and by C++ type.
class ComponentRegistry {
public:
    static ComponentRegistry& Instance();

    template <class T>
    void Register(std::string name) {
        ComponentType type;
        type.name = std::move(name);
        type.create = []() -> std::unique_ptr<Component> { return MakeComponent<T>(); };
        if constexpr (requires(FieldList<T> & f) { T::Fields(f); }) {
            FieldList<T> list;
            T::Fields(list);
            type.fields = list.Take();
        }
        Add(typeid(T), std::move(type));
    }

    const ComponentType* Find(std::string_view name) const;
    const ComponentType* Find(const Component& component) const;

private:
    ComponentRegistry();
    void Add(std::type_index type, ComponentType description);

    std::vector<std::unique_ptr<ComponentType>> types_;
    std::unordered_map<std::string, const ComponentType*> byName_;
    std::unordered_map<std::type_index, const ComponentType*> byType_;
    // The same answers by the address of the C++ type's description, for components made in
    // code: no name hashing. Filled as types are looked up.
    mutable std::unordered_map<const std::type_info*, const ComponentType*> byTypeInfo_;
};

// The engine's own component types; the registry adds them when it is first used.
void RegisterEngineComponents(ComponentRegistry& registry);

}  // namespace engine
