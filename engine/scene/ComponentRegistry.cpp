/*
 * Keeps component descriptions and finds them by name or by a component's C++ type. The first use
 * of Instance builds the registry and fills it with the engine's types. Descriptions are never
 * removed, so pointers to them can be kept.
 */
#include "engine/scene/ComponentRegistry.h"

#include "engine/core/Log.h"

namespace engine {

const FieldInfo* ComponentType::Field(std::string_view fieldName) const {
    for (const auto& f : fields)
        if (f->Name() == fieldName) return f.get();
    return nullptr;
}

std::unique_ptr<Component> ComponentType::Make() const {
    std::unique_ptr<Component> component = create();
    component->registeredType_ = this;
    return component;
}

ComponentRegistry& ComponentRegistry::Instance() {
    static ComponentRegistry registry;
    return registry;
}

// Passes itself along because calling Instance from inside this constructor would re-enter the
// static's initialisation.
ComponentRegistry::ComponentRegistry() { RegisterEngineComponents(*this); }

void ComponentRegistry::Add(std::type_index type, ComponentType description) {
    if (byName_.contains(description.name)) {
        Log::Warning("component type \"" + description.name + "\" registered twice; the first stays");
        return;
    }
    // Each description has its own allocation, so growing types_ leaves the pointers in the maps
    // and components valid.
    types_.push_back(std::make_unique<ComponentType>(std::move(description)));
    const ComponentType* added = types_.back().get();
    byName_.emplace(added->name, added);
    byType_.emplace(type, added);
}

const ComponentType* ComponentRegistry::Find(std::string_view name) const {
    auto found = byName_.find(std::string(name));
    return found == byName_.end() ? nullptr : found->second;
}

const ComponentType* ComponentRegistry::Find(const Component& component) const {
    // Cheapest answer first: the type stamped by Make, then the address cache, then the hashed
    // type. Only hits are cached.
    if (component.RegisteredType()) return component.RegisteredType();
    const std::type_info& info = typeid(component);
    if (auto known = byTypeInfo_.find(&info); known != byTypeInfo_.end()) return known->second;
    auto found = byType_.find(info);
    if (found == byType_.end()) return nullptr;  // it may be registered later
    byTypeInfo_.emplace(&info, found->second);
    return found->second;
}

}  // namespace engine
