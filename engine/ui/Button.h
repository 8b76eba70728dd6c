#pragma once
#include <array>
#include <string_view>
#include <utility>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/rx/Observable.h"
#include "engine/rx/Subject.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/NamedEnumCodec.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/Sprite.h"

namespace engine {

// How a button shows its state on its target graphic.
enum class ButtonTransition { None, ColorTint, SpriteSwap };

inline constexpr std::array<std::pair<ButtonTransition, std::string_view>, 3> kButtonTransitionNames = {{
    {ButtonTransition::None, "None"},
    {ButtonTransition::ColorTint, "ColorTint"},
    {ButtonTransition::SpriteSwap, "SpriteSwap"},
}};
template <>
struct FieldCodec<ButtonTransition> : NamedEnumCodec<ButtonTransition, kButtonTransitionNames> {};

// A tappable control. It needs a raycast target on its object or below it (usually its
// Image). A press that begins while it is interactable is reported on the pointer streams,
// down and then up; a click follows when the release is over the button and it is still
// interactable. Everything is delivered inside the frame's UI events, before OnUpdate.
class Button : public Component, public PointerHandler {
public:
    enum class State { Normal, Pressed, Disabled };

    bool interactable = true;
    ButtonTransition transition = ButtonTransition::ColorTint;
    Ref<Graphic> targetGraphic;  // null: the graphic on the button's own object
    glm::vec4 normalColor{1.0f};
    glm::vec4 pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    glm::vec4 disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    SpriteRef pressedSprite;  // for SpriteSwap; null keeps the image's own sprite
    SpriteRef disabledSprite;

    // Raised by every click; code may raise it too.
    rx::Subject<rx::Unit> onClick;

    rx::Observable<rx::Unit> OnClickAsObservable() const { return onClick.AsObservable(); }
    rx::Observable<PointerEvent> OnPointerDownAsObservable() const { return pointerDown_.AsObservable(); }
    rx::Observable<PointerEvent> OnPointerUpAsObservable() const { return pointerUp_.AsObservable(); }

    // Its own flag and every canvas group above it.
    bool IsInteractable() const;
    State CurrentState() const;
    Graphic* Target() const;

    static void Fields(FieldList<Button>& f) {
        f.Add("interactable", &Button::interactable);
        f.Add("transition", &Button::transition);
        f.Add("targetGraphic", &Button::targetGraphic);
        f.Add("normalColor", &Button::normalColor);
        f.Add("pressedColor", &Button::pressedColor);
        f.Add("disabledColor", &Button::disabledColor);
        f.Add("pressedSprite", &Button::pressedSprite);
        f.Add("disabledSprite", &Button::disabledSprite);
    }

    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    void OnPointerClick(const PointerEvent& event) override;

private:
    void OnActivate() override;
    void OnDeactivate() override;
    void OnAfterUpdate() override;
    void OnDestroyed() override;
    // Puts the state's colour or sprite on the target graphic.
    void ShowState();
    const glm::vec4& StateColor(State state) const;
    SpriteRef StateSprite(State state) const;

    bool pressed_ = false;
    rx::Subject<PointerEvent> pointerDown_;
    rx::Subject<PointerEvent> pointerUp_;
};

}  // namespace engine
