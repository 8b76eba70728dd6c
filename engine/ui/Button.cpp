/*
 * Turns pointer events into a button's press state, its streams and its look. A pointer-down sets
 * pressed_ while the button is interactable, and the release or a deactivation clears it;
 * CurrentState derives the state from that flag and the canvas groups above. ShowState writes the
 * state to the target graphic on each such change and again after updates.
 */
#include "engine/ui/Button.h"

#include "engine/core/ComponentClass.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

namespace engine {

bool Button::IsInteractable() const { return interactable && CanvasGroup::InteractableAt(GetSceneObject()); }

Button::State Button::CurrentState() const {
    // Disabled hides a held press without clearing pressed_, so a button enabled again before the
    // release shows Pressed.
    if (!IsInteractable()) return State::Disabled;
    return pressed_ ? State::Pressed : State::Normal;
}

Graphic* Button::Target() const { return targetGraphic ? targetGraphic.Get() : GetComponent<Graphic>(); }

void Button::OnPointerDown(const PointerEvent& event) {
    if (!IsInteractable()) return;
    pressed_ = true;
    ShowState();
    pointerDown_.OnNext(event);
}

void Button::OnPointerUp(const PointerEvent& event) {
    // Tests pressed_ rather than IsInteractable, so a button disabled mid-press still reports the
    // release that pairs with its down.
    if (!pressed_) return;
    pressed_ = false;
    ShowState();
    pointerUp_.OnNext(event);
}

void Button::OnPointerClick(const PointerEvent&) {
    if (!IsInteractable()) return;
    onClick.OnNext(rx::Unit{});
}

void Button::OnActivate() { ShowState(); }

// A button hidden mid-press hears no release; it comes back unpressed.
void Button::OnDeactivate() {
    pressed_ = false;
    ShowState();
}

// Interactable may change between presses (its own flag, a canvas group above).
void Button::OnAfterUpdate() { ShowState(); }

void Button::OnDestroyed() {
    onClick.OnCompleted();
    pointerDown_.OnCompleted();
    pointerUp_.OnCompleted();
}

const glm::vec4& Button::StateColor(State state) const {
    switch (state) {
        case State::Pressed: return pressedColor;
        case State::Disabled: return disabledColor;
        case State::Normal: break;
    }
    return normalColor;
}

// Null for the normal state: the image shows its own sprite.
SpriteRef Button::StateSprite(State state) const {
    switch (state) {
        case State::Pressed: return pressedSprite;
        case State::Disabled: return disabledSprite;
        case State::Normal: break;
    }
    return nullptr;
}

void Button::ShowState() {
    Graphic* target = Target();
    if (!target) return;
    const State state = CurrentState();
    // Tint and sprite are both written whatever the transition, the unused one with its neutral
    // value (white, null), so switching transition leaves no stale look.
    target->stateTint = transition == ButtonTransition::ColorTint ? StateColor(state) : glm::vec4(1.0f);
    if (auto* image = ComponentClass::As<Image>(target))
        image->overrideSprite = transition == ButtonTransition::SpriteSwap ? StateSprite(state) : nullptr;
}

}  // namespace engine
