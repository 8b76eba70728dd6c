#pragma once

namespace engine {

// The curves a tween can follow. Default is out-quadratic: fast start, gentle stop.
enum class Ease { Default, Linear, OutExpo, OutBounce, InOutQuad };

// The eased progress for a linear progress t; 0 at t <= 0 and exactly 1 at t >= 1.
float Evaluate(Ease ease, float t);

}  // namespace engine
