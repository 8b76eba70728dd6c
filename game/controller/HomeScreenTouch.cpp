/*
 * Decides whether a touch belongs to the home screen's controls, to an open dialog or to the run.
 * The caller first asks about controls, through a stored flag and the touch's position, then asks
 * ReachesTheRun, and logs the touch if a dialog kept it.
 */
#include "game/controller/HomeScreenTouch.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "game/manager/DialogManager.h"
#include "game/ui/ButtonBase.h"
#include "game/ui/TapTarget.h"
#include "game/util/EncryptedPlayerPrefs.h"

namespace Vantrel::Controller::HomeScreenTouch {
namespace {
using Manager::DialogId;
using Manager::DialogManager;

constexpr const char* IS_BUTTON_TAP_TOP = "IS_BUTTON_TAP_TOP";
}  // namespace

bool SwallowedByControl() {
    if (!EncryptedPlayerPrefs::LoadBool(IS_BUTTON_TAP_TOP, false)) return false;
    // Reading the flag also clears it, so a caller must ask once per touch event and keep the
    // answer; a second call would return false.
    EncryptedPlayerPrefs::SaveString(IS_BUTTON_TAP_TOP, "False");
    return true;
}

bool BeganOnControl() {
    const UI::ButtonBase* control = UI::ControlAt(engine::Input::MousePosition());
    DialogManager* dialogs = DialogManager::Instance();
    if (!control || !dialogs) return false;
    const engine::SceneObject* root = &control->GetTransform().GetRoot()->GetSceneObject();
    // Compares the topmost object above the control, so a button nested at any depth inside either
    // dialog matches.
    return root == dialogs->GetDialog(DialogId::TopDialog) || root == dialogs->GetDialog(DialogId::ResumeDialog);
}

bool ReachesTheRun() {
    DialogManager* dialogs = DialogManager::Instance();
    // Without a dialog manager nothing can block the run, so the touch passes.
    return !dialogs || dialogs->GetDialogCount() == 0 || dialogs->isCurrentDialogId(DialogId::TopDialog);
}

void LogIgnored() {
    DialogManager* dialogs = DialogManager::Instance();
    const DialogId current = dialogs ? dialogs->GetCurrentDialogId() : DialogId::TopDialog;
    engine::Log::Info("touch ignored while " + std::string(Manager::DialogIdName(current)) + " is open");
}

}  // namespace Vantrel::Controller::HomeScreenTouch
