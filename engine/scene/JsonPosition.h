#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// A place in a text: 1-based line and column (in bytes).
struct TextPosition {
    std::size_t line = 1;
    std::size_t column = 1;
};

// The line and column of byte `offset` of `text`.
TextPosition PositionOf(std::string_view text, std::size_t offset);

// Where the JSON `pointer` ("/children/2/name") points in `text`: the member's key, or the
// element of an array; nullopt when the text does not hold it.
std::optional<TextPosition> FindJsonPointer(std::string_view text, std::string_view pointer);

// "file:line:column" for the place `pointer` names in `text`, or just "file" when it is not there.
std::string DescribeJsonPlace(const std::string& file, std::string_view text, std::string_view pointer);

}  // namespace engine
