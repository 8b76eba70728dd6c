#pragma once
#include <optional>
#include <vector>

#include "engine/scene/Fields.h"
#include "game/manager/DialogId.h"
#include "game/util/Singleton.h"

namespace Vantrel::Manager {

// The registry of open dialogs. Entries sit in numbered slots: a new entry takes the most
// recently freed slot, else the one after the highest used; the current dialog is the
// entry in the highest occupied slot.
class DialogManager : public Util::Singleton<DialogManager> {
public:
    static constexpr const char* DIALOG_PATH_FORMAT = "Prefabs/Dialogs/{0}";

    engine::SceneObject* Show(DialogId id);
    void Hide(DialogId id);
    void Hide(engine::SceneObject* dialog);
    engine::SceneObject* GetDialog(DialogId id);
    int GetDialogCount();
    engine::SceneObject* GetCurrentDialog();
    // Only meaningful while a dialog is open (check GetDialogCount first).
    DialogId GetCurrentDialogId();
    bool isCurrentDialogId(DialogId id);
    bool isCurrentDialog(const engine::SceneObject* dialog);
    void Clear();

    static void Fields(engine::FieldList<DialogManager>&) {}

private:
    struct Entry {
        DialogId id;
        engine::Ref<engine::SceneObject> dialog;
    };

    void OnStart() override;
    void OnDestroyed() override;

    engine::SceneObject* CreateDialog(DialogId id);
    void DestroyDialog(DialogId id);
    void Remove(std::size_t slot);
    // Forgets entries whose dialog something else destroyed (a scene reload), freeing their slots.
    void DropStale();
    std::optional<std::size_t> SlotOf(DialogId id) const;
    std::optional<std::size_t> CurrentSlot() const;

    std::vector<std::optional<Entry>> dialogs;  // index = slot
    std::vector<std::size_t> freedSlots;        // reused last-freed-first
};

}  // namespace Vantrel::Manager
