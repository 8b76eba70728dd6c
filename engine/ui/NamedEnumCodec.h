#pragma once
#include <string>
#include <string_view>
#include <utility>

#include "engine/scene/Fields.h"

namespace engine {

// Reads and writes an enum field by name ("ScreenSpaceCamera"), so asset files stay readable.
// Names is a constant array of {value, name} pairs; a FieldCodec specialisation derives from this.
template <class E, const auto& Names>
struct NamedEnumCodec {
    static bool Read(const Json& j, E& out, LoadContext&, std::string& expected) {
        expected = "one of";
        for (const auto& [value, name] : Names) expected += " \"" + std::string(name) + "\"";
        if (!j.is_string()) return false;
        const std::string& given = j.get_ref<const std::string&>();
        for (const auto& [value, name] : Names) {
            if (name != given) continue;
            out = value;
            return true;
        }
        return false;
    }
    static Json Write(const E& v, const SaveContext&) {
        for (const auto& [value, name] : Names)
            if (value == v) return std::string(name);
        return nullptr;
    }
    static void Clone(const E& from, E& to, const CloneMap&) { to = from; }
};

}  // namespace engine
