/*
 * Hides the group through its alpha while the dialog count is above zero; a missing dialog manager
 * counts as no dialog.
 */
#include "game/ui/RunHud.h"

#include "game/manager/DialogManager.h"

namespace Vantrel::UI {

void RunHud::OnAfterUpdate() {
    if (!group) group = GetSceneObject().GetComponent<engine::CanvasGroup>();
    if (!group) return;
    Manager::DialogManager* dialogs = Manager::DialogManager::Instance();
    group->alpha = dialogs && dialogs->GetDialogCount() > 0 ? 0.0f : 1.0f;
}

}  // namespace Vantrel::UI
