#pragma once
#include <glm/glm.hpp>

#include "engine/core/SceneObject.h"
#include "game/manager/DialogId.h"
#include "game/manager/DialogManager.h"

namespace Vantrel::UI {

class ButtonBase;

// Where a finger presses `object`: the centre of its rectangle on the screen, in pixels from
// the bottom left, as the engine's input takes positions. A press there followed by a release
// in a later frame, under a second later, is a tap that the control's action accepts.
glm::vec2 ScreenCentreOf(const engine::SceneObject& object);

// The control of the game that a finger pressing `screenPoint` presses, or null.
ButtonBase* ControlAt(glm::vec2 screenPoint);

// The first active control of type T inside the open dialog `id`; null when the dialog is
// closed or holds none.
template <class T>
T* FindInDialog(Manager::DialogId id) {
    Manager::DialogManager* dialogs = Manager::DialogManager::Instance();
    engine::SceneObject* dialog = dialogs ? dialogs->GetDialog(id) : nullptr;
    return dialog ? dialog->GetComponentInChildren<T>() : nullptr;
}

}  // namespace Vantrel::UI
