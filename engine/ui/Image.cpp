#include "engine/ui/Image.h"

#include <algorithm>

namespace engine {
namespace {
// Not a number (a gauge dividing by a zero distance) counts as empty.
float Clamp01(float value) { return value >= 0.0f ? std::min(value, 1.0f) : 0.0f; }
}  // namespace

Rect FillRegion(FillMethod method, float fillAmount) {
    const float amount = Clamp01(fillAmount);
    switch (method) {
        case FillMethod::Horizontal: return {{0.0f, 0.0f}, {amount, 1.0f}};
        case FillMethod::Vertical: return {{0.0f, 0.0f}, {1.0f, amount}};
        case FillMethod::Radial360: break;
    }
    return {{0.0f, 0.0f}, {1.0f, 1.0f}};
}

// A value read from a file arrives unclamped; reading clamps it too.
float Image::FillAmount() const { return Clamp01(fillAmount_); }

void Image::SetFillAmount(float amount) { fillAmount_ = Clamp01(amount); }

Rect Image::FilledScreenRect() const {
    const Rect whole = ScreenRect();
    const Rect part = FillRegion(fillMethod, fillAmount_);
    return {PointAt(whole, part.min), PointAt(whole, part.max)};
}

}  // namespace engine
