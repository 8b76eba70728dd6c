/*
 * Looks up the object's own button at creation and logs its absence; `button` is then null, so
 * derived classes test it before wiring a tap.
 */
#include "game/ui/ButtonBase.h"

#include "engine/core/Log.h"
#include "game/util/EncryptedPlayerPrefs.h"

namespace Vantrel::UI {

void ButtonBase::OnCreate() {
    button = GetComponent<engine::Button>();
    if (!button) engine::Log::Error("\"" + GetSceneObject().GetName() + "\" has no Button for its tap action");
}

void ButtonBase::StoreButtonTapTop() { EncryptedPlayerPrefs::SaveBool("IS_BUTTON_TAP_TOP", true); }

}  // namespace Vantrel::UI
