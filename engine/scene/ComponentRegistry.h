#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/scene/Fields.h"

namespace engine {

// A component type that assets can name: how to make one and its serialized fields.
struct ComponentType {
    std::string name;
    std::function<std::unique_ptr<Component>()> create;
    std::vector<std::shared_ptr<const FieldInfo>> fields;

    const FieldInfo* Field(std::string_view fieldName) const;
};

// Every component type that scene and prefab files can hold, by name and by C++ type.
class ComponentRegistry {
public:
    static ComponentRegistry& Instance();

    template <class T>
    void Register(std::string name) {
        ComponentType type;
        type.name = std::move(name);
        type.create = [] { return std::make_unique<T>(); };
        if constexpr (requires(FieldList<T>& f) { T::Fields(f); }) {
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
};

// The engine's own component types; the registry adds them when it is first used.
void RegisterEngineComponents(ComponentRegistry& registry);

}  // namespace engine
