/*
 * Creates dialogs from their templates and tracks each in a slot until it is hidden, cleared or
 * destroyed elsewhere. The public lookups first call DropStale, so what they return refers to
 * dialogs that still exist. Show goes through GetDialog before CreateDialog, which keeps it to one
 * entry per id. Slot order, not opening order, decides which dialog is current.
 */
#include "game/manager/DialogManager.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/scene/Instantiate.h"

namespace Vantrel::Manager {

void DialogManager::OnStart() { KeepSingleInstanceAcrossSceneLoads(); }

void DialogManager::OnDestroyed() { Clear(); }

void DialogManager::DropStale() {
    // An entry whose Ref has gone null is stale. Slots already empty are skipped, so none enters
    // freedSlots twice.
    for (std::size_t slot = 0; slot < dialogs.size(); ++slot)
        if (dialogs[slot] && !dialogs[slot]->dialog) Remove(slot);
}

std::optional<std::size_t> DialogManager::SlotOf(DialogId id) const {
    for (std::size_t slot = 0; slot < dialogs.size(); ++slot)
        if (dialogs[slot] && dialogs[slot]->id == id) return slot;
    return std::nullopt;
}

std::optional<std::size_t> DialogManager::CurrentSlot() const {
    // The decrement sits in the test because the index is unsigned: the loop visits slot 0 and
    // then stops without wrapping.
    for (std::size_t slot = dialogs.size(); slot-- > 0;)
        if (dialogs[slot]) return slot;
    return std::nullopt;
}

void DialogManager::Remove(std::size_t slot) {
    // The slot is emptied rather than erased, since erasing would shift the later entries and
    // change the numbers kept in freedSlots.
    dialogs[slot].reset();
    freedSlots.push_back(slot);
}

engine::SceneObject* DialogManager::Show(DialogId id) {
    if (engine::SceneObject* open = GetDialog(id)) return open;
    return CreateDialog(id);
}

void DialogManager::Hide(DialogId id) {
    if (GetDialog(id)) DestroyDialog(id);
}

void DialogManager::Hide(engine::SceneObject* dialog) {
    DropStale();
    for (std::size_t slot = 0; slot < dialogs.size(); ++slot) {
        if (!dialogs[slot] || dialogs[slot]->dialog.Get() != dialog) continue;
        Remove(slot);
        engine::Destroy(dialog);
        return;
    }
}

engine::SceneObject* DialogManager::GetDialog(DialogId id) {
    DropStale();
    auto slot = SlotOf(id);
    return slot ? dialogs[*slot]->dialog.Get() : nullptr;
}

int DialogManager::GetDialogCount() {
    DropStale();
    int count = 0;
    for (const auto& entry : dialogs) count += entry ? 1 : 0;
    return count;
}

engine::SceneObject* DialogManager::GetCurrentDialog() {
    DropStale();
    auto slot = CurrentSlot();
    return slot ? dialogs[*slot]->dialog.Get() : nullptr;
}

// With nothing open this also answers TopDialog, which is why isCurrentDialogId checks the count
// first.
DialogId DialogManager::GetCurrentDialogId() {
    DropStale();
    auto slot = CurrentSlot();
    return slot ? dialogs[*slot]->id : DialogId::TopDialog;
}

bool DialogManager::isCurrentDialogId(DialogId id) { return GetDialogCount() > 0 && GetCurrentDialogId() == id; }

bool DialogManager::isCurrentDialog(const engine::SceneObject* dialog) {
    const engine::SceneObject* current = GetCurrentDialog();
    return current && dialog && current->GetInstanceID() == dialog->GetInstanceID();
}

void DialogManager::Clear() {
    for (auto& entry : dialogs)
        if (entry) engine::Destroy(entry->dialog.Get());
    dialogs.clear();
    // Has to be emptied along with dialogs; a leftover slot number would make CreateDialog index
    // past the end of the new list.
    freedSlots.clear();
}

engine::SceneObject* DialogManager::CreateDialog(DialogId id) {
    std::string path = DIALOG_PATH_FORMAT;
    path.replace(path.find("{0}"), 3, DialogIdName(id));
    engine::SceneObject* dialog = engine::Instantiate(path);
    if (!dialog) return nullptr;  // the missing template has been reported
    std::size_t slot = dialogs.size();
    if (!freedSlots.empty()) {
        // With slots 0, 1 and 2 in use, freeing 0 and then 1 puts the next dialog in 1, and slot 2
        // stays current although its dialog is older.
        slot = freedSlots.back();
        freedSlots.pop_back();
    } else {
        dialogs.emplace_back();
    }
    dialogs[slot] = Entry{id, dialog};
    return dialog;
}

void DialogManager::DestroyDialog(DialogId id) {
    auto slot = SlotOf(id);
    if (!slot) return;
    // Fetched before Remove, which resets the entry holding the reference.
    engine::SceneObject* dialog = dialogs[*slot]->dialog.Get();
    Remove(*slot);
    engine::Destroy(dialog);
}

}  // namespace Vantrel::Manager
