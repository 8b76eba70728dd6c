#include "engine/anim/Ease.h"

#include <array>

#include <tweeny/easing.h>

namespace engine {
namespace {
using Curve = float (*)(float);

template <class Easing>
float Run(float t) {
    return Easing::run(t, 0.0f, 1.0f);
}

// Indexed by Ease.
constexpr std::array<Curve, 5> kCurves = {
    &Run<tweeny::easing::quadraticOutEasing>,    // Default
    &Run<tweeny::easing::linearEasing>,          // Linear
    &Run<tweeny::easing::exponentialOutEasing>,  // OutExpo
    &Run<tweeny::easing::bounceOutEasing>,       // OutBounce
    &Run<tweeny::easing::quadraticInOutEasing>,  // InOutQuad
};
}  // namespace

float Evaluate(Ease ease, float t) {
    // The exponential curve never quite reaches 1; the ends are pinned so a tween lands exactly.
    if (!(t > 0.0f)) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    const auto index = static_cast<std::size_t>(ease);
    return index < kCurves.size() ? kCurves[index](t) : t;
}

}  // namespace engine
