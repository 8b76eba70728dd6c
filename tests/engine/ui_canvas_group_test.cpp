/*
 * Checks how canvas groups combine along a hierarchy and how a fade drives a group's alpha. The
 * fixture nests dialog, panel and icon, with a group on the first two, and the tests change the
 * groups and ask for the result at the icon. Fades are tweens, so those tests step the world by
 * frames and look at the alpha or the returned handle.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasGroupFade.h"
#include "engine/ui/Image.h"
#include "tests/engine/frame_step.h"

namespace engine {
namespace {

// A dialog with a group, a panel with a group inside it, and an image in the panel.
class UiCanvasGroup : public testing::Test {
protected:
    void Frames(int count) {
        for (int i = 0; i < count; ++i) world.Frame(kFrame);
    }

    // Declaration order matters here: each reference is initialised from the ones above it, and a
    // parent must exist before its child.
    World world;
    SceneObject& dialog = world.CreateObject("Dialog");
    CanvasGroup& dialogGroup = dialog.AddComponent<CanvasGroup>();
    SceneObject& panel = world.CreateObject("Panel", &dialog.GetTransform());
    CanvasGroup& panelGroup = panel.AddComponent<CanvasGroup>();
    SceneObject& icon = world.CreateObject("Icon", &panel.GetTransform());
    Image& image = icon.AddComponent<Image>();
};

TEST_F(UiCanvasGroup, AlphasMultiplyDownTheHierarchy) {
    // The drawn alpha is the product, as in 0.5 * 0.5 * 0.8 = 0.2. Group values are clamped to
    // 0..1 before they are multiplied: 1.5 with 0.5 draws at 0.5, not at 0.75.
    const struct {
        float dialog, panel, imageAlpha, drawn;
    } cases[] = {
        {1.0f, 1.0f, 1.0f, 1.0f}, {0.5f, 0.5f, 0.8f, 0.2f},
        {0.0f, 1.0f, 1.0f, 0.0f}, {1.5f, -0.5f, 1.0f, 0.0f},  // out of range: clamped
        {1.5f, 0.5f, 1.0f, 0.5f},
    };
    for (const auto& c : cases) {
        dialogGroup.alpha = c.dialog;
        panelGroup.alpha = c.panel;
        image.color.a = c.imageAlpha;
        EXPECT_NEAR(image.DrawColor().a, c.drawn, 1e-6f) << c.dialog << " x " << c.panel << " x " << c.imageAlpha;
    }
}

TEST_F(UiCanvasGroup, AnInactiveGroupDoesNotCount) {
    panelGroup.alpha = 0.5f;
    // This group is on an object of its own and not above the icon, so its 0 must stay out of the
    // product: 1 * 0.5 = 0.5.
    SceneObject& loose = world.CreateObject("Loose");
    CanvasGroup& hidden = loose.AddComponent<CanvasGroup>();
    hidden.alpha = 0.0f;
    EXPECT_FLOAT_EQ(CanvasGroup::AlphaAt(icon), 0.5f);
}

TEST_F(UiCanvasGroup, OneGroupAboveIsEnoughToStopInteractionOrRaycasts) {
    EXPECT_TRUE(CanvasGroup::InteractableAt(icon));
    EXPECT_TRUE(CanvasGroup::BlocksRaycastsAt(icon));
    // Each flag is switched off at a different level, so both the nearest group and one further up
    // are shown to count.
    dialogGroup.interactable = false;
    panelGroup.blocksRaycasts = false;
    EXPECT_FALSE(CanvasGroup::InteractableAt(icon));
    EXPECT_FALSE(CanvasGroup::BlocksRaycastsAt(icon));
    EXPECT_TRUE(CanvasGroup::BlocksRaycastsAt(dialog)) << "a group does not reach up";
}

TEST_F(UiCanvasGroup, AFadeRunsToItsTargetOverItsDuration) {
    FadeCanvasGroup(panelGroup, 0.0f, 0.8f);
    // 24 frames are half of the 0.8 s. The default ease is at 0.75 there, which leaves an alpha of
    // about 0.25.
    Frames(24);
    EXPECT_GT(panelGroup.alpha, 0.0f);
    EXPECT_LT(panelGroup.alpha, 0.5f) << "the default ease starts fast";
    Frames(24);
    EXPECT_EQ(panelGroup.alpha, 0.0f);
}

TEST_F(UiCanvasGroup, AFadeWithoutDurationLandsAtOnce) {
    panelGroup.alpha = 0.0f;
    FadeCanvasGroup(panelGroup, 1.0f, 0.0f);
    EXPECT_EQ(panelGroup.alpha, 1.0f);
}

TEST_F(UiCanvasGroup, AFadeEndsWithItsGroup) {
    Tween fade = FadeCanvasGroup(panelGroup, 0.0f, 0.8f);
    Frames(6);
    // Only 8 frames run in all, far fewer than the 48 the fade needs, so it can be inactive only
    // because its group is gone.
    Destroy(&panel);
    Frames(2);
    EXPECT_FALSE(fade.IsActive());
}

}  // namespace
}  // namespace engine
