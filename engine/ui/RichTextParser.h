#pragma once
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

struct TextStyle {
    glm::vec4 color{1.0f};
    float fontSize = 36.0f;
    bool bold = false;
    bool operator==(const TextStyle&) const = default;
};

// A stretch of text drawn in one style.
struct TextRun {
    std::string text;
    TextStyle style;
    bool operator==(const TextRun&) const = default;
};

// Splits marked-up text into runs. Tags: <color=#RRGGBB> or <color=#RRGGBBAA> (quotes
// allowed) ... </color>, <b> ... </b>, <size=N> ... </size>. Tags nest; an open tag lasts to
// the end, a closing tag with nothing open is dropped. A tag's alpha multiplies the base
// alpha, so fading the label fades its coloured words too. Anything else in angle brackets
// (an unknown tag, a malformed value, a lone "<") stays as text.
std::vector<TextRun> ParseRichText(std::string_view source, const TextStyle& base);

}  // namespace engine
