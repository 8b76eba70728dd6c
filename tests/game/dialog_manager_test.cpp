/*
 * Exercises the registry that opens dialogs from templates, finds them by id and decides which one
 * is current. Dialogs sit in slots: Show takes the first free one, and the current dialog is the
 * one in the highest occupied slot, which need not be the one shown last. Hiding frees the slot at
 * once, but the object itself is destroyed when the frame ends, so tests run a frame before they
 * check that it is gone. The templates come from a fixture folder, set before the manager is
 * created.
 */
#include <gtest/gtest.h>

#include "engine/core/Paths.h"
#include "engine/scene/Resources.h"
#include "game/manager/DialogManager.h"
#include "tests/game/GameFixture.h"

using Vantrel::Manager::DialogId;
using Vantrel::Manager::DialogManager;

class DialogManagerTest : public GameFixture {
protected:
    DialogManagerTest() {
        engine::Paths::SetAssetsFolder(GATEFALL_FIXTURES_DIR "/registry");
        // Templates cached from another assets folder would otherwise be used in place of the
        // fixture's.
        engine::Resources::ClearCache();
        manager = &world->CreateObject("DialogManager").AddComponent<DialogManager>();
        Frames(1);
    }
    ~DialogManagerTest() override {
        engine::Paths::SetAssetsFolder({});
        engine::Resources::ClearCache();
    }
    DialogManager* manager;
};

// An id has at most one open dialog: a second Show neither builds another object nor takes another
// slot.
TEST_F(DialogManagerTest, ShowingAnOpenDialogReturnsTheSameObject) {
    engine::SceneObject* first = manager->Show(DialogId::TopDialog);
    engine::SceneObject* second = manager->Show(DialogId::TopDialog);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, second);
    EXPECT_EQ(manager->GetDialogCount(), 1);
    EXPECT_EQ(first->GetName(), "TopDialog");
    EXPECT_EQ(first->GetTransform().GetParent(), nullptr);
}

TEST_F(DialogManagerTest, EmptyRegistryHasNoCurrentDialog) {
    engine::SceneObject& other = world->CreateObject("Other");
    EXPECT_EQ(manager->GetDialogCount(), 0);
    EXPECT_EQ(manager->GetCurrentDialog(), nullptr);
    EXPECT_FALSE(manager->isCurrentDialogId(DialogId::TopDialog));
    EXPECT_FALSE(manager->isCurrentDialog(&other));
}

TEST_F(DialogManagerTest, CurrentDialogFollowsTheSlotOrder) {
    struct Step {
        enum { Show, Hide } action;
        DialogId id;
        DialogId currentAfter;
    };
    // The last row: ResultDialog takes the slot TopDialog freed, below ResumeDialog.
    const Step steps[] = {
        {Step::Show, DialogId::TopDialog, DialogId::TopDialog},
        {Step::Show, DialogId::ResumeDialog, DialogId::ResumeDialog},
        {Step::Hide, DialogId::TopDialog, DialogId::ResumeDialog},
        {Step::Show, DialogId::ResultDialog, DialogId::ResumeDialog},
        {Step::Hide, DialogId::ResumeDialog, DialogId::ResultDialog},
    };
    for (const Step& step : steps) {
        if (step.action == Step::Show)
            manager->Show(step.id);
        else
            manager->Hide(step.id);
        EXPECT_EQ(manager->GetCurrentDialogId(), step.currentAfter) << Vantrel::Manager::DialogIdName(step.id);
    }
}

TEST_F(DialogManagerTest, HidingTheTopDialogUncoversTheOneBelow) {
    manager->Show(DialogId::TopDialog);
    manager->Show(DialogId::ResultDialog);
    EXPECT_TRUE(manager->isCurrentDialogId(DialogId::ResultDialog));
    manager->Hide(DialogId::ResultDialog);
    EXPECT_TRUE(manager->isCurrentDialogId(DialogId::TopDialog));
}

TEST_F(DialogManagerTest, ClearDestroysEverythingAndRestartsAtTheFirstSlot) {
    // A Ref turns false once its object is destroyed, so it can still be tested after the frame,
    // when a plain pointer would dangle.
    engine::Ref<engine::SceneObject> top = manager->Show(DialogId::TopDialog);
    engine::Ref<engine::SceneObject> result = manager->Show(DialogId::ResultDialog);
    manager->Clear();
    Frames(1);
    EXPECT_FALSE(top);
    EXPECT_FALSE(result);
    manager->Show(DialogId::ResumeDialog);
    manager->Show(DialogId::TopDialog);
    // TopDialog was shown second and is current, so ResumeDialog took the first slot. Had the
    // slots not restarted, the order could come out differently.
    EXPECT_TRUE(manager->isCurrentDialogId(DialogId::TopDialog));
}

TEST_F(DialogManagerTest, HideOfAnUnregisteredObjectChangesNothing) {
    manager->Show(DialogId::TopDialog);
    // Neither an object the manager did not open nor an id that is not open may free the slot of
    // TopDialog.
    manager->Hide(&world->CreateObject("Stranger"));
    manager->Hide(DialogId::ResultDialog);
    EXPECT_EQ(manager->GetDialogCount(), 1);
}

TEST_F(DialogManagerTest, HideByObjectDestroysItAtTheEndOfTheFrame) {
    engine::Ref<engine::SceneObject> top = manager->Show(DialogId::TopDialog);
    manager->Hide(top.Get());
    // The registry forgets the dialog immediately, before the object is gone.
    EXPECT_EQ(manager->GetDialogCount(), 0);
    EXPECT_TRUE(top);  // still answers until the frame ends
    Frames(1);
    EXPECT_FALSE(top);
}

TEST_F(DialogManagerTest, ADialogDestroyedElsewhereIsDroppedAndItsSlotReused) {
    engine::SceneObject* top = manager->Show(DialogId::TopDialog);
    manager->Show(DialogId::ResultDialog);
    // Destroys the dialog without telling the manager, which must notice the dead entry by itself
    // and stop counting it.
    world->Destroy(*top);
    Frames(1);
    EXPECT_EQ(manager->GetDialogCount(), 1);
    EXPECT_EQ(manager->GetDialog(DialogId::TopDialog), nullptr);
    engine::SceneObject* again = manager->Show(DialogId::TopDialog);
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again, top);
    EXPECT_TRUE(manager->isCurrentDialogId(DialogId::ResultDialog));  // the new entry took the freed first slot
}

TEST_F(DialogManagerTest, MissingTemplateRegistersNothing) {
    engine::Paths::SetAssetsFolder(GATEFALL_FIXTURES_DIR "/no-such-assets");
    engine::Resources::ClearCache();
    // A failed Show returns null and must not use up a slot, or the count would include a dialog
    // that does not exist.
    EXPECT_EQ(manager->Show(DialogId::TopDialog), nullptr);
    EXPECT_EQ(manager->GetDialogCount(), 0);
}

TEST_F(DialogManagerTest, ACopyFromAReloadedSceneRemovesItself) {
    engine::SceneObject& copyObject = world->CreateObject("DialogManager (copy)");
    engine::Ref<DialogManager> copy = &copyObject.AddComponent<DialogManager>();
    // The copy is not gone as soon as it is added; it gets two frames to run and be destroyed.
    Frames(2);
    EXPECT_FALSE(copy);
    EXPECT_EQ(DialogManager::Instance(), manager);
    // The first manager survives scene loads, so a scene that contains one brings a second when it
    // is loaded again. The copy has to give way, because the first still holds the open dialogs.
    EXPECT_TRUE(manager->GetSceneObject().IsKeptAcrossSceneLoads());
}
