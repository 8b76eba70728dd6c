#pragma once
#include <algorithm>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/core/SharedList.h"
#include "engine/scene/JsonPosition.h"

namespace engine {

using Json = nlohmann::json;

// Ids of the objects and components of one asset file, for references between them.
struct LoadContext {
    std::string file;
    std::string_view text;  // the file's JSON, so that an error can give the line and column
    std::unordered_map<std::int64_t, SceneObject*> objects;
    std::unordered_map<std::int64_t, Component*> components;
    std::vector<std::string> errors;
    // `where` is the JSON pointer of the field.
    void Error(const std::string& where, const std::string& message) {
        errors.push_back(DescribeJsonPlace(file, text, where) + ": " + where + ": " + message);
    }
};

struct SaveContext {
    std::unordered_map<const Object*, std::int64_t> ids;
    std::int64_t IdOf(const Object* o) const {
        auto found = ids.find(o);
        return found == ids.end() ? 0 : found->second;
    }
};

// Originals to copies while a tree is cloned; references outside the copy stay as they are.
// A sorted list rather than a hash map: a clone makes one allocation for it, not one per entry.
struct CloneMap {
    std::vector<std::pair<const Object*, Object*>> copies;

    void Add(const Object* original, Object* copy) { copies.emplace_back(original, copy); }
    // Call once every copy is added, before the first Remap.
    void Seal() { std::sort(copies.begin(), copies.end()); }

    template <class T>
    T* Remap(T* original) const {
        if (!original) return nullptr;
        const Object* key = original;
        auto found = std::lower_bound(copies.begin(), copies.end(), key,
                                      [](const auto& entry, const Object* k) { return entry.first < k; });
        return found == copies.end() || found->first != key ? original : static_cast<T*>(found->second);
    }
};

// How one kind of field value is read, written and cloned. Specialise for new kinds.
template <class V, class = void>
struct FieldCodec;

// A JSON number read into a field of type V only when it fits: no wrap, no infinity, no NaN.
template <class V>
bool ReadNumber(const Json& j, V& out, std::string& expected) {
    if constexpr (std::is_integral_v<V>) {
        expected = "a whole number from " + std::to_string(std::numeric_limits<V>::min()) + " to " +
                   std::to_string(std::numeric_limits<V>::max());
        if (j.is_number_unsigned()) {
            const auto v = j.get<std::uint64_t>();
            if (v > static_cast<std::uint64_t>(std::numeric_limits<V>::max())) return false;
            out = static_cast<V>(v);
            return true;
        }
        if (!j.is_number_integer()) return false;
        const auto v = j.get<std::int64_t>();
        if (!std::in_range<V>(v)) return false;
        out = static_cast<V>(v);
        return true;
    } else {
        expected = "a finite number";
        if (!j.is_number()) return false;
        const auto v = j.get<double>();
        if (!std::isfinite(v) || std::abs(v) > static_cast<double>(std::numeric_limits<V>::max())) return false;
        out = static_cast<V>(v);
        return true;
    }
}

template <class V>
struct FieldCodec<V, std::enable_if_t<std::is_arithmetic_v<V> || std::is_same_v<V, std::string>>> {
    static bool Read(const Json& j, V& out, LoadContext&, std::string& expected) {
        if constexpr (std::is_same_v<V, bool>) {
            expected = "true or false";
            if (!j.is_boolean()) return false;
        } else if constexpr (std::is_arithmetic_v<V>) {
            return ReadNumber(j, out, expected);
        } else {
            expected = "a text";
            if (!j.is_string()) return false;
        }
        out = j.get<V>();
        return true;
    }
    static Json Write(const V& v, const SaveContext&) { return v; }
    static void Clone(const V& from, V& to, const CloneMap&) { to = from; }
};

template <class V>
struct FieldCodec<V, std::enable_if_t<std::is_enum_v<V>>> {
    static bool Read(const Json& j, V& out, LoadContext&, std::string& expected) {
        std::underlying_type_t<V> value{};
        if (!ReadNumber(j, value, expected)) return false;
        out = static_cast<V>(value);
        return true;
    }
    static Json Write(const V& v, const SaveContext&) { return static_cast<std::underlying_type_t<V>>(v); }
    static void Clone(const V& from, V& to, const CloneMap&) { to = from; }
};

template <int N>
struct FieldCodec<glm::vec<N, float, glm::defaultp>> {
    using V = glm::vec<N, float, glm::defaultp>;
    static bool Read(const Json& j, V& out, LoadContext&, std::string& expected) {
        expected = "an array of " + std::to_string(N) + " finite numbers";
        if (!j.is_array() || j.size() != N) return false;
        V read = out;
        std::string ignored;
        for (int i = 0; i < N; ++i)
            if (!ReadNumber(j[i], read[i], ignored)) return false;
        out = read;
        return true;
    }
    static Json Write(const V& v, const SaveContext&) {
        Json j = Json::array();
        for (int i = 0; i < N; ++i) j.push_back(v[i]);
        return j;
    }
    static void Clone(const V& from, V& to, const CloneMap&) { to = from; }
};

// A reference is the local id of an object or component in the same file, or null.
// A component reference may name the object that carries the component.
template <class T>
struct FieldCodec<Ref<T>> {
    static bool Read(const Json& j, Ref<T>& out, LoadContext& context, std::string& expected) {
        expected = "the id of an object or component in this file, or null";
        if (j.is_null()) {
            out = nullptr;
            return true;
        }
        if (!j.is_number_integer()) return false;
        const auto id = j.get<std::int64_t>();
        if constexpr (std::is_same_v<T, SceneObject>) {
            if (auto o = context.objects.find(id); o != context.objects.end()) {
                out = o->second;
                return true;
            }
            if (auto c = context.components.find(id); c != context.components.end()) {
                out = &c->second->GetSceneObject();
                return true;
            }
        } else {
            if (auto c = context.components.find(id); c != context.components.end()) {
                out = dynamic_cast<T*>(c->second);
                if (out) return true;
            }
            if (auto o = context.objects.find(id); o != context.objects.end()) {
                out = o->second->template GetComponent<T>();
                if (out) return true;
            }
            expected = "the id of a component of the right type (or of an object carrying one)";
        }
        return false;
    }
    // A target outside the saved tree has no id in the file: it is saved as null.
    static Json Write(const Ref<T>& v, const SaveContext& context) {
        const std::int64_t id = v ? context.IdOf(v.Get()) : 0;
        return id == 0 ? Json(nullptr) : Json(id);
    }
    static void Clone(const Ref<T>& from, Ref<T>& to, const CloneMap& map) { to = map.Remap(from.Get()); }
};

template <class V>
struct FieldCodec<std::vector<V>> {
    static bool Read(const Json& j, std::vector<V>& out, LoadContext& context, std::string& expected) {
        if (!j.is_array()) {
            expected = "an array";
            return false;
        }
        out.clear();
        out.resize(j.size());
        for (std::size_t i = 0; i < j.size(); ++i) {
            std::string inner;
            if (!FieldCodec<V>::Read(j[i], out[i], context, inner)) {
                expected = "an array of " + inner;
                return false;
            }
        }
        return true;
    }
    static Json Write(const std::vector<V>& v, const SaveContext& context) {
        Json j = Json::array();
        for (const V& item : v) j.push_back(FieldCodec<V>::Write(item, context));
        return j;
    }
    static void Clone(const std::vector<V>& from, std::vector<V>& to, const CloneMap& map) {
        to.resize(from.size());
        for (std::size_t i = 0; i < from.size(); ++i) FieldCodec<V>::Clone(from[i], to[i], map);
    }
};

// In files a shared list is an array like any other; a copy shares the original's values, so
// it suits values only (a list of references needs each copy's own).
template <class V>
struct FieldCodec<SharedList<V>> {
    static bool Read(const Json& j, SharedList<V>& out, LoadContext& context, std::string& expected) {
        std::vector<V> items;
        if (!FieldCodec<std::vector<V>>::Read(j, items, context, expected)) return false;
        out = SharedList<V>(std::move(items));
        return true;
    }
    static Json Write(const SharedList<V>& v, const SaveContext& context) {
        return FieldCodec<std::vector<V>>::Write(v.Items(), context);
    }
    static void Clone(const SharedList<V>& from, SharedList<V>& to, const CloneMap&) { to = from; }
};

// One serialized field of a component type: reads, writes and clones it.
class FieldInfo {
public:
    explicit FieldInfo(std::string name) : name_(std::move(name)) {}
    virtual ~FieldInfo() = default;
    const std::string& Name() const { return name_; }
    // False with `expected` set when the value has the wrong form.
    virtual bool Read(Component& target, const Json& value, LoadContext& context, std::string& expected) const = 0;
    virtual Json Write(const Component& source, const SaveContext& context) const = 0;
    virtual void Clone(const Component& from, Component& to, const CloneMap& map) const = 0;

private:
    std::string name_;
};

// The values a whole-number field can take: a file's value outside them is refused, so the
// component's arithmetic never starts near the type's end.
template <std::integral V>
struct Range {
    V lowest;
    V highest;
};

template <class C, class V>
class MemberField final : public FieldInfo {
public:
    MemberField(std::string name, V C::*member) : FieldInfo(std::move(name)), member_(member) {}
    MemberField(std::string name, V C::*member, Range<std::int64_t> range)
        : FieldInfo(std::move(name)), member_(member), range_(range) {}
    bool Read(Component& target, const Json& value, LoadContext& context, std::string& expected) const override {
        V& field = static_cast<C&>(target).*member_;
        if constexpr (std::is_integral_v<V>) {
            if (range_) return ReadInRange(value, field, context, expected);
        }
        return FieldCodec<V>::Read(value, field, context, expected);
    }
    Json Write(const Component& source, const SaveContext& context) const override {
        return FieldCodec<V>::Write(static_cast<const C&>(source).*member_, context);
    }
    void Clone(const Component& from, Component& to, const CloneMap& map) const override {
        FieldCodec<V>::Clone(static_cast<const C&>(from).*member_, static_cast<C&>(to).*member_, map);
    }

private:
    bool ReadInRange(const Json& value, V& field, LoadContext& context, std::string& expected) const {
        V read{};
        const bool fits = FieldCodec<V>::Read(value, read, context, expected) &&
                          static_cast<std::int64_t>(read) >= range_->lowest &&
                          static_cast<std::int64_t>(read) <= range_->highest;
        expected = "a whole number from " + std::to_string(range_->lowest) + " to " + std::to_string(range_->highest);
        if (fits) field = read;
        return fits;
    }

    V C::*member_;
    std::optional<Range<std::int64_t>> range_;  // only whole-number fields have one
};

// The one description of a component's serialized fields: a type's static
// Fields(FieldList<T>&) adds them, and loading, saving and cloning all use it.
template <class C>
class FieldList {
public:
    template <class V, class Owner>
    requires std::is_base_of_v<Owner, C>
    void Add(std::string name, V Owner::*member) {
        fields_.push_back(std::make_shared<MemberField<Owner, V>>(std::move(name), member));
    }
    // A whole-number field that takes only the values of `range`.
    template <std::integral V, class Owner>
    requires std::is_base_of_v<Owner, C> &&
        (sizeof(V) < sizeof(std::int64_t) || std::is_signed_v<V>)void Add(std::string name, V Owner::*member,
                                                                          Range<V> range) {
        fields_.push_back(std::make_shared<MemberField<Owner, V>>(std::move(name), member,
                                                                  Range<std::int64_t>{range.lowest, range.highest}));
    }
    // Takes over the fields of a base component type.
    template <class Base>
    requires std::is_base_of_v<Base, C>
    void Inherit() {
        FieldList<Base> base;
        Base::Fields(base);
        for (auto& f : base.Take()) fields_.push_back(std::move(f));
    }
    std::vector<std::shared_ptr<const FieldInfo>> Take() { return std::move(fields_); }

private:
    std::vector<std::shared_ptr<const FieldInfo>> fields_;
};

}  // namespace engine
