/*
 * Checks that UI components survive the trip from prefab JSON to live objects and back to JSON.
 * Each test writes a prefab into a temporary assets folder, instantiates it by its path without
 * extension, and reads fields from the resulting tree or from the saved JSON. Problems met while
 * loading are expected in the errors list and not as a failed load, so the tests look at that list
 * as well as at the object.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/World.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/SceneLoader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TextGraphic.h"
#include "engine/ui/UiRect.h"
#include "tests/engine/ui_temp_assets.h"

namespace engine {
namespace {

// A dialog prefab in a throw-away assets folder, loaded through the component registry.
class UiAssets : public testing_ui::TempAssets {
protected:
    // The prefab refers to both images and the first test allows no errors, so the files are put
    // in place before anything is loaded.
    UiAssets() {
        Write("Images/button_positive.png", testing_ui::PngHeader(8, 8));
        Write("Images/button_negative.png", testing_ui::PngHeader(8, 8));
    }
    // A member of the derived class is destroyed before its base, so the loaded objects go before
    // TempAssets is torn down.
    World world;
};

// The values are picked to show what loading does. The button finds its graphic through the id 7,
// fillAmount lies outside its range, and the canvas is inactive, so a search of active objects
// alone would miss it. The tests index children and components by their order here, so adding or
// moving an entry means changing those indices.
constexpr const char* kDialog = R"({
  "name": "ResultDialog",
  "children": [{
    "name": "Canvas", "active": false,
    "components": [{ "type": "Canvas", "renderMode": "ScreenSpaceOverlay", "planeDistance": 100, "sortingOrder": 3 }],
    "children": [
      { "name": "ButtonCollect",
        "components": [
          { "type": "UiRect", "anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "pivot": [0.5, 0],
            "anchoredPosition": [0, 120], "sizeDelta": [400, 150] },
          { "type": "Image", "id": 7, "sprite": "Images/button_positive", "color": [1, 1, 1, 0.5],
            "fillMethod": "Vertical", "fillAmount": 3 },
          { "type": "Button", "transition": "SpriteSwap", "targetGraphic": 7, "pressedSprite": "Images/button_negative" },
          { "type": "CanvasGroup", "alpha": 0.5, "interactable": false, "blocksRaycasts": false }
        ] },
      { "name": "result",
        "components": [{ "type": "RichText", "text": "<b>COMPLETED</b>", "fontSize": 80, "alignment": "UpperLeft", "bold": true }] },
      { "name": "gotRewards", "components": [{ "type": "Text", "text": "+{earned-coin}", "raycastTarget": false }] }
    ]
  }]
})";

TEST_F(UiAssets, EveryUiComponentLoadsFromAPrefabByName) {
    Write("Prefabs/ResultDialog.json", kDialog);
    SceneObject* dialog = Instantiate("Prefabs/ResultDialog");
    ASSERT_TRUE(dialog);
    // The message is evaluated only when the check fails, which matters because front() on an
    // empty list is undefined.
    EXPECT_TRUE(errors.empty()) << errors.front();

    // The first canvas of the tree, inactive ones included, as the end of a run finds it.
    Canvas* canvas = dialog->GetComponentInChildren<Canvas>(true);
    ASSERT_TRUE(canvas);
    EXPECT_EQ(canvas->renderMode, RenderMode::ScreenSpaceOverlay);
    EXPECT_EQ(canvas->sortingOrder, 3);

    // Children keep the order of the file: 0 is the button, 1 the rich text, 2 the plain text.
    const SceneObject& button = canvas->GetTransform().GetChildren()[0]->GetSceneObject();
    const auto* rect = button.GetComponent<UiRect>();
    ASSERT_TRUE(rect);
    EXPECT_EQ(rect->anchoredPosition, glm::vec2(0, 120));
    EXPECT_EQ(rect->sizeDelta, glm::vec2(400, 150));
    const auto* image = button.GetComponent<Image>();
    ASSERT_TRUE(image && image->sprite);
    EXPECT_EQ(image->sprite->Reference(), "Images/button_positive");
    EXPECT_EQ(image->fillMethod, FillMethod::Vertical);
    // The file asks for 3 and the accessor gives 1, the top of the range.
    EXPECT_EQ(image->FillAmount(), 1.0f) << "a file's value is clamped too";
    EXPECT_EQ(image->color.a, 0.5f);
    const auto* control = button.GetComponent<Button>();
    ASSERT_TRUE(control);
    EXPECT_EQ(control->transition, ButtonTransition::SpriteSwap);
    // Compares addresses: the number 7 from the file has to have been turned into the image on
    // this very object, not into another image with equal values.
    EXPECT_EQ(control->Target(), image) << "the reference points into the copy";
    EXPECT_EQ(control->pressedSprite->Reference(), "Images/button_negative");
    const auto* group = button.GetComponent<CanvasGroup>();
    ASSERT_TRUE(group);
    EXPECT_FALSE(group->interactable);
    EXPECT_FALSE(group->blocksRaycasts);

    const auto* result = canvas->GetTransform().GetChildren()[1]->GetSceneObject().GetComponent<RichText>();
    ASSERT_TRUE(result);
    EXPECT_EQ(result->alignment, TextAlignment::UpperLeft);
    EXPECT_EQ(result->fontSize, 80);
    EXPECT_TRUE(result->bold);
    const auto* rewards = canvas->GetTransform().GetChildren()[2]->GetSceneObject().GetComponent<Text>();
    ASSERT_TRUE(rewards);
    EXPECT_EQ(rewards->text, "+{earned-coin}");
    EXPECT_FALSE(rewards->raycastTarget);
    // The query is for the more specific type, and it must come back empty although a text
    // component is there.
    EXPECT_FALSE(canvas->GetTransform().GetChildren()[2]->GetSceneObject().GetComponent<RichText>())
        << "a plain text is not a rich one";
}

TEST_F(UiAssets, SavingWritesEnumsAndSpritesByName) {
    Write("Prefabs/ResultDialog.json", kDialog);
    SceneObject* dialog = Instantiate("Prefabs/ResultDialog");
    ASSERT_TRUE(dialog);
    const Json saved = SceneLoader::Save(*dialog);
    // The saved root is the dialog, and its one child is the canvas. Below that, components are
    // indexed as in the prefab: on the button 0 is the rect, 1 the image and 2 the button itself.
    const Json& canvas = saved["children"][0];
    // Enums are written as the names the loader reads, not as numbers, so a saved file can be
    // loaded again and does not depend on the order of the enum.
    EXPECT_EQ(canvas["components"][0]["renderMode"], "ScreenSpaceOverlay");
    const Json& image = canvas["children"][0]["components"][1];
    EXPECT_EQ(image["sprite"], "Images/button_positive");
    EXPECT_EQ(image["fillMethod"], "Vertical");
    EXPECT_EQ(canvas["children"][0]["components"][2]["transition"], "SpriteSwap");
    EXPECT_EQ(canvas["children"][1]["components"][0]["alignment"], "UpperLeft");
}

TEST_F(UiAssets, AnUnknownEnumNameIsReportedWithTheNamesExpected) {
    // "WorldSpace" is not among the names this field accepts. One bad field does not stop the
    // load: the object is still created and the field keeps its default.
    Write("Prefabs/Bad.json", R"({ "name": "Bad", "components": [{ "type": "Canvas", "renderMode": "WorldSpace" }] })");
    SceneObject* bad = Instantiate("Prefabs/Bad");
    ASSERT_TRUE(bad);
    EXPECT_EQ(bad->GetComponent<Canvas>()->renderMode, RenderMode::ScreenSpaceOverlay) << "the default stays";
    ASSERT_EQ(errors.size(), 1u);
    // The single error has to lead the reader to the mistake, so it must hold the file, a name
    // that would have been accepted and the name that was found.
    EXPECT_NE(errors[0].find("Bad.json"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("\"ScreenSpaceCamera\""), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("WorldSpace"), std::string::npos) << errors[0];
}

}  // namespace
}  // namespace engine
