#pragma once
#include <charconv>
#include <string>

#include <glm/glm.hpp>

namespace engine {

// A field value as an error message shows it: the shortest text that reads back the same.
inline std::string FieldText(float value) {
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    return std::string(buffer, end);
}

inline std::string FieldText(const glm::vec3& value) {
    return "(" + FieldText(value.x) + ", " + FieldText(value.y) + ", " + FieldText(value.z) + ")";
}

}  // namespace engine
