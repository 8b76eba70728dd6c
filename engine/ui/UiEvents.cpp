/*
 * Sends pointer presses, releases and clicks to the handler components nearest above the graphic
 * that was hit. Raycast walks the drawing order backwards, so what is drawn last answers first.
 * Press remembers the handling object with the position and time; Release sends pointer-up to that
 * same object, wherever the pointer is by then, and adds a click if it is still over it.
 */
#include "engine/ui/UiEvents.h"

#include <algorithm>
#include <ranges>

#include "engine/core/ComponentClass.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/UiDrawOrder.h"

namespace engine {
namespace {

bool HasHandler(const SceneObject& object) {
    return std::ranges::any_of(object.GetComponents(), [](const auto& component) {
        // A disabled handler does not count, so the search in HandlerObject goes on to the parent.
        return ComponentClass::IsA<PointerHandler>(component.get()) && component->IsActiveAndEnabled();
    });
}

// The nearest object, from the hit graphic's upwards, that handles pointer events.
SceneObject* HandlerObject(const Graphic* hit) {
    if (!hit) return nullptr;
    for (Transform* t = &hit->GetSceneObject().GetTransform(); t; t = t->GetParent())
        if (HasHandler(t->GetSceneObject())) return &t->GetSceneObject();
    return nullptr;
}

// Every live handler on `target` hears the event, in component order; one that an earlier
// handler deactivated or destroyed is skipped.
template <class F>
void Deliver(SceneObject& target, F&& deliver) {
    // Gathered before the first call, so a handler that adds components cannot upset the loop; one
    // added meanwhile does not hear this event.
    std::vector<Component*> handlers;
    for (const auto& component : target.GetComponents())
        if (ComponentClass::IsA<PointerHandler>(component.get())) handlers.push_back(component.get());
    for (Component* component : handlers)
        if (component->IsActiveAndEnabled()) deliver(dynamic_cast<PointerHandler&>(*component));
}

}  // namespace

const Graphic* UiEvents::Raycast(glm::vec2 screenPoint) const {
    const auto canvases = RootCanvasesBackToFront(canvases_);
    // Front to back. Reverse iterators rather than views::reverse, which clang 14 cannot
    // compile with this standard library.
    for (auto canvas = canvases.rbegin(); canvas != canvases.rend(); ++canvas) {
        const auto graphics = GraphicsBackToFront(**canvas);
        for (auto graphic = graphics.rbegin(); graphic != graphics.rend(); ++graphic)
            if ((*graphic)->HitTest(screenPoint)) return *graphic;
    }
    return nullptr;
}

bool UiEvents::PointerOverUi() const { return Raycast(world_.GetSystem<InputState>().MousePosition()) != nullptr; }

bool UiEvents::IsPointerOverGameObject() {
    World* world = World::CurrentOrNull();
    // Both the world and its UiEvents may be absent, and either gives false.
    const UiEvents* events = world ? world->FindSystem<UiEvents>() : nullptr;
    return events && events->PointerOverUi();
}

void UiEvents::AddCanvas(Canvas& canvas) {
    // A canvas added twice is listed once, so a single RemoveCanvas is enough.
    if (std::ranges::find(canvases_, &canvas) == canvases_.end()) canvases_.push_back(&canvas);
}

void UiEvents::RemoveCanvas(Canvas& canvas) { std::erase(canvases_, &canvas); }

void UiEvents::DeliverPointerEvents() {
    const InputState& input = world_.GetSystem<InputState>();
    const glm::vec2 position = input.MousePosition();
    // Both can be true in one frame. The press goes first because Release needs the target it
    // stores.
    if (input.GetMouseButtonDown(0)) Press(position);
    if (input.GetMouseButtonUp(0)) Release(position, input.GetTouch(0).phase == TouchPhase::Canceled);
}

void UiEvents::Press(glm::vec2 position) {
    const Graphic* hit = Raycast(position);
    SceneObject* target = HandlerObject(hit);
    // Stored even when null, so a press on empty space forgets an earlier target.
    pressed_ = target;
    pressPosition_ = position;
    pressTime_ = world_.RealtimeSinceStartup();
    if (!target) return;
    const PointerEvent event{position, position, pressTime_, pressTime_, hit ? &hit->GetSceneObject() : nullptr};
    Deliver(*target, [&event](PointerHandler& handler) { handler.OnPointerDown(event); });
}

void UiEvents::Release(glm::vec2 position, bool canceled) {
    SceneObject* target = pressed_.Get();
    // Cleared before any handler runs, so one press gets at most one release.
    pressed_ = nullptr;
    if (!target || !target->IsActiveInHierarchy() || target->IsDestroyPending()) return;
    const Graphic* hit = Raycast(position);
    // Compares handling objects, not graphics: pressing a button's label and releasing on its icon
    // is still a click if both lead up to the same handler. With nothing hit this is false.
    const bool overPressed = HandlerObject(hit) == target;
    const PointerEvent event{position, pressPosition_, pressTime_, world_.RealtimeSinceStartup(),
                             hit ? &hit->GetSceneObject() : nullptr};
    Deliver(*target, [&event](PointerHandler& handler) { handler.OnPointerUp(event); });
    // The state is checked again because an OnPointerUp handler may have deactivated or destroyed
    // the target. A canceled touch gets its pointer-up but no click.
    if (canceled || !overPressed || !target->IsActiveInHierarchy() || target->IsDestroyPending()) return;
    Deliver(*target, [&event](PointerHandler& handler) { handler.OnPointerClick(event); });
}

}  // namespace engine
