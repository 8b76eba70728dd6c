#pragma once
#include <array>
#include <string>
#include <string_view>
#include <utility>

#include "engine/ui/Graphic.h"
#include "engine/ui/NamedEnumCodec.h"

namespace engine {

// Where a text sits in its rectangle.
enum class TextAlignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

inline constexpr std::array<std::pair<TextAlignment, std::string_view>, 9> kTextAlignmentNames = {{
    {TextAlignment::UpperLeft, "UpperLeft"},
    {TextAlignment::UpperCenter, "UpperCenter"},
    {TextAlignment::UpperRight, "UpperRight"},
    {TextAlignment::MiddleLeft, "MiddleLeft"},
    {TextAlignment::MiddleCenter, "MiddleCenter"},
    {TextAlignment::MiddleRight, "MiddleRight"},
    {TextAlignment::LowerLeft, "LowerLeft"},
    {TextAlignment::LowerCenter, "LowerCenter"},
    {TextAlignment::LowerRight, "LowerRight"},
}};
template <>
struct FieldCodec<TextAlignment> : NamedEnumCodec<TextAlignment, kTextAlignmentNames> {};

// What plain and rich labels share. The text is UTF-8; "\n" breaks a line. A text wider than
// its rectangle is drawn smaller, so that it fits.
class TextGraphic : public Graphic {
public:
    std::string text;
    float fontSize = 36.0f;  // in layout units
    TextAlignment alignment = TextAlignment::MiddleCenter;
    bool bold = false;
    bool outline = false;  // a dark rim round the letters, for a label over the busy scene

    static void Fields(FieldList<TextGraphic>& f) {
        f.Inherit<Graphic>();
        f.Add("text", &TextGraphic::text);
        f.Add("fontSize", &TextGraphic::fontSize);
        f.Add("alignment", &TextGraphic::alignment);
        f.Add("bold", &TextGraphic::bold);
        f.Add("outline", &TextGraphic::outline);
    }

protected:
    TextGraphic() = default;
};

// A label drawn as it is written.
class Text : public TextGraphic {
public:
    static void Fields(FieldList<Text>& f) { f.Inherit<TextGraphic>(); }
};

// The scale that makes a text of `textWidth` fit a box `boxWidth` wide: 1 when it fits already.
inline float FitToWidth(float textWidth, float boxWidth) {
    if (textWidth <= boxWidth || textWidth <= 0.0f) return 1.0f;
    return boxWidth > 0.0f ? boxWidth / textWidth : 0.0f;
}

}  // namespace engine
