/*
 * Builds a tween that reads and writes the group's alpha through two lambdas.
 */
#include "engine/ui/CanvasGroupFade.h"

#include "engine/ui/CanvasGroup.h"

namespace engine {

Tween FadeCanvasGroup(CanvasGroup& group, float target, float duration) {
    Tween tween = Tween::Float([&group] { return group.alpha; }, [&group](float alpha) { group.alpha = alpha; }, target,
                               duration);
    // Both lambdas hold the group by reference, so the tween must not outlive it.
    tween.BindTo(group);
    return tween;
}

}  // namespace engine
