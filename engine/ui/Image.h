#pragma once
#include <array>
#include <string_view>
#include <utility>

#include "engine/ui/Graphic.h"
#include "engine/ui/NamedEnumCodec.h"
#include "engine/ui/Sprite.h"

namespace engine {

// How a partly filled image is cut: from the left, from the bottom, or clockwise from the top.
enum class FillMethod { Horizontal, Vertical, Radial360 };

inline constexpr std::array<std::pair<FillMethod, std::string_view>, 3> kFillMethodNames = {{
    {FillMethod::Horizontal, "Horizontal"},
    {FillMethod::Vertical, "Vertical"},
    {FillMethod::Radial360, "Radial360"},
}};
template <>
struct FieldCodec<FillMethod> : NamedEnumCodec<FillMethod, kFillMethodNames> {};

// The part of an image left showing at `fillAmount`, as fractions of its rectangle (and of
// its sprite's texture area). A radial fill keeps the whole box; the renderer cuts the pie.
Rect FillRegion(FillMethod method, float fillAmount);

// A sprite (or a plain colour block when there is none) stretched over its rectangle,
// tinted by its colour, showing the part its fill amount leaves.
class Image : public Graphic {
public:
    SpriteRef sprite;
    FillMethod fillMethod = FillMethod::Horizontal;

    // Shown instead of `sprite` while set (a button's pressed look); not saved.
    SpriteRef overrideSprite;
    const SpriteRef& DisplayedSprite() const { return overrideSprite ? overrideSprite : sprite; }

    // Between 0 and 1; anything outside is clamped, and not-a-number counts as 0.
    float FillAmount() const;
    void SetFillAmount(float amount);
    // The rectangle's part that shows, in screen pixels.
    Rect FilledScreenRect() const;

    static void Fields(FieldList<Image>& f) {
        f.Inherit<Graphic>();
        f.Add("sprite", &Image::sprite);
        f.Add("fillMethod", &Image::fillMethod);
        f.Add("fillAmount", &Image::fillAmount_);
    }

private:
    float fillAmount_ = 1.0f;
};

}  // namespace engine
