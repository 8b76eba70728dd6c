#pragma once
#include "engine/anim/Tween.h"

namespace engine {

class CanvasGroup;

// Tweens the group's alpha to `target` over `duration` seconds (0 lands at once); the tween
// ends with the group.
Tween FadeCanvasGroup(CanvasGroup& group, float target, float duration);

}  // namespace engine
