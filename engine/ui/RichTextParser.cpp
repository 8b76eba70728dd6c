/*
 * Turns marked-up text into styled runs in one left-to-right pass. The main loop finds the next
 * bracket pair, emits the text before it in the current style, then offers the tag to StyleState,
 * which pushes or pops a colour, size or bold level. Text must be emitted before its following tag
 * is applied, or it would take the wrong style. A refused tag changes no state and falls back into
 * the text.
 */
#include "engine/ui/RichTextParser.h"

#include <charconv>
#include <optional>

namespace engine {
namespace {

std::optional<int> HexByte(std::string_view digits) {
    int value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value, 16);
    if (error != std::errc{} || end != digits.data() + digits.size()) return std::nullopt;
    return value;
}

std::string_view Unquoted(std::string_view value) {
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') return value.substr(1, value.size() - 2);
    return value;
}

std::optional<glm::vec4> ParseColor(std::string_view value) {
    value = Unquoted(value);
    if (value.empty() || value.front() != '#' || (value.size() != 7 && value.size() != 9)) return std::nullopt;
    glm::vec4 color{1.0f};
    // Seven characters give three channels and leave alpha at 1; nine give a fourth, for alpha.
    // "#FF8000" reads FF, 80 and 00, so green becomes 128 / 255, about 0.5.
    for (std::size_t channel = 0; channel * 2 + 1 < value.size(); ++channel) {
        auto byte = HexByte(value.substr(1 + channel * 2, 2));
        if (!byte) return std::nullopt;
        color[static_cast<int>(channel)] = static_cast<float>(*byte) / 255.0f;
    }
    return color;
}

std::optional<float> ParseSize(std::string_view value) {
    value = Unquoted(value);
    float size = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), size);
    if (error != std::errc{} || end != value.data() + value.size() || size <= 0) return std::nullopt;
    return size;
}

// The style stacks of the tags open at the current point.
class StyleState {
public:
    explicit StyleState(const TextStyle& base) : base_(base) {}

    TextStyle Current() const {
        TextStyle style = base_;
        if (!colors_.empty()) {
            style.color = colors_.back();
            // Only the innermost colour counts, scaled by the base alpha: a tag alpha of 0.5 on a
            // label faded to 0.5 draws at 0.25. Outer colour tags do not multiply in.
            style.color.a *= base_.color.a;
        }
        if (!sizes_.empty()) style.fontSize = sizes_.back();
        style.bold = base_.bold || bold_ > 0;
        return style;
    }

    // False when `tag` (the text between the brackets) is not a tag this parser knows.
    bool Apply(std::string_view tag) {
        if (tag == "b") return ++bold_, true;
        // Stops at zero, so a stray closing tag cannot cancel a later opening one.
        if (tag == "/b") return bold_ = bold_ > 0 ? bold_ - 1 : 0, true;
        if (tag == "/color") return Pop(colors_), true;
        if (tag == "/size") return Pop(sizes_), true;
        if (tag.starts_with("color=")) return Push(colors_, ParseColor(tag.substr(6)));
        if (tag.starts_with("size=")) return Push(sizes_, ParseSize(tag.substr(5)));
        return false;
    }

private:
    template <class V>
    static void Pop(std::vector<V>& stack) {
        if (!stack.empty()) stack.pop_back();
    }
    template <class V>
    static bool Push(std::vector<V>& stack, const std::optional<V>& value) {
        if (!value) return false;
        stack.push_back(*value);
        return true;
    }

    TextStyle base_;
    std::vector<glm::vec4> colors_;
    std::vector<float> sizes_;
    int bold_ = 0;
};

// Adds to the last run when the style is unchanged, so "a<b></b>b" gives the single run "ab".
// Empty text makes no run.
void Append(std::vector<TextRun>& runs, std::string_view text, const TextStyle& style) {
    if (text.empty()) return;
    if (!runs.empty() && runs.back().style == style) {
        runs.back().text += text;
        return;
    }
    runs.push_back({std::string(text), style});
}

}  // namespace

std::vector<TextRun> ParseRichText(std::string_view source, const TextStyle& base) {
    std::vector<TextRun> runs;
    StyleState state(base);
    std::size_t position = 0;
    while (position < source.size()) {
        const std::size_t open = source.find('<', position);
        // With no "<" this passes npos on, so the one test below covers both a missing "<" and a
        // missing ">".
        const std::size_t close = open == std::string_view::npos ? open : source.find('>', open);
        if (close == std::string_view::npos) {
            Append(runs, source.substr(position), state.Current());
            break;
        }
        Append(runs, source.substr(position, open - position), state.Current());
        if (state.Apply(source.substr(open + 1, close - open - 1))) {
            position = close + 1;
            continue;
        }
        // Not a tag: the "<" is text, and a real tag may still start inside what followed it.
        Append(runs, "<", state.Current());
        // Steps past the "<" alone: in "a<<b>x" the tag "<b" is refused, then the second "<" opens
        // a real "b", giving "a<" and a bold "x".
        position = open + 1;
    }
    return runs;
}

}  // namespace engine
