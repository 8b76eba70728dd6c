/*
 * Puts each listed dialog up in a test world and checks its sprites, whether its buttons can be
 * tapped, and its texts in seven languages. The fixture's helper shows the dialog and runs a
 * frame, then each test walks the components below the object it returns. The one DialogId
 * parameter decides what is shown, which prefab is looked up and how the test is named.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/scene/AssetCache.h"
#include "engine/services/RecordingSystemInfo.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiEvents.h"
#include "game/services/LocalizeText.h"
#include "tests/game/ui_fixture.h"

using Vantrel::Manager::DialogId;

// The shipped dialog templates, each shown as the game shows it.
class DialogTemplateTest : public UiFixture, public testing::WithParamInterface<DialogId> {
protected:
    engine::SceneObject* ShowAsTheGameDoes() {
        AddRunController();
        // The other dialogs are shown with TopDialog already up; TopDialog as the parameter is
        // shown just once, below.
        if (GetParam() != DialogId::TopDialog) Show(DialogId::TopDialog);
        engine::SceneObject* dialog = Show(GetParam());
        Frames(1);
        return dialog;
    }
};

TEST_P(DialogTemplateTest, LoadsCleanWithEveryImage) {
    engine::SceneObject* dialog = ShowAsTheGameDoes();
    ASSERT_NE(dialog, nullptr);
    const std::string path = "Prefabs/Dialogs/" + std::string(Vantrel::Manager::DialogIdName(GetParam()));
    EXPECT_TRUE(world->GetSystem<engine::AssetCache>().Get(path)->clean);
    for (const engine::Image* image : dialog->GetComponentsInChildren<engine::Image>(true)) {
        // Having no sprite is allowed; an assigned sprite that is empty is what fails.
        if (!image->sprite) continue;
        EXPECT_FALSE(image->sprite->IsEmpty()) << image->GetSceneObject().GetName();
    }
}

// What a finger (or the autoplay bot) presses at a control's centre is that control.
TEST_P(DialogTemplateTest, EveryControlTakesATapAtItsCentre) {
    engine::SceneObject* dialog = ShowAsTheGameDoes();
    const auto* events = world->FindSystem<engine::UiEvents>();
    ASSERT_NE(events, nullptr);
    for (const engine::Button* button : dialog->GetComponentsInChildren<engine::Button>()) {
        const engine::SceneObject& object = button->GetSceneObject();
        const glm::vec2 centre = Vantrel::UI::ScreenCentreOf(object);
        const engine::Rect screen{{0.0f, 0.0f}, {1080.0f, 1920.0f}};
        EXPECT_TRUE(screen.Contains(centre)) << object.GetName();
        const engine::Graphic* hit = events->Raycast(centre);
        ASSERT_NE(hit, nullptr) << object.GetName();
        // The graphic hit may lie below the button in the tree, so the button is looked up from it
        // before comparing.
        EXPECT_EQ(hit->GetSceneObject().GetComponentInParent<engine::Button>(), button) << object.GetName();
    }
}

TEST_P(DialogTemplateTest, EveryFixedWordIsTranslated) {
    engine::SceneObject* dialog = ShowAsTheGameDoes();
    for (const char* language :
         {"Japanese", "English", "Korean", "ChineseSimplified", "ChineseTraditional", "Spanish", "Portuguese"}) {
        // Reset comes before the language change and the next Instance() call, so texts of the
        // previous language are not reused.
        Localize::Reset();
        dynamic_cast<engine::RecordingSystemInfo&>(engine::Services::SystemInfo()).languageName = language;
        for (const auto* label : dialog->GetComponentsInChildren<Vantrel::UI::LocalizeText>(true)) {
            const std::string text = Localize::Instance().Get(label->key);
            // An empty text and the key handed back both count as a missing translation.
            EXPECT_FALSE(text.empty() || text == label->key) << language << ": " << label->key;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Dialogs, DialogTemplateTest,
                         testing::Values(DialogId::TopDialog, DialogId::ResultDialog, DialogId::ResumeDialog),
                         [](const auto& info) { return std::string(Vantrel::Manager::DialogIdName(info.param)); });
