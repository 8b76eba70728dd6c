#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/extensions/ButtonExtensions.h"
#include "game/ui/ButtonVibration.h"
#include "tests/game/ui_fixture.h"

using Vantrel::Extensions::ButtonExtensions;
using Vantrel::Manager::DialogId;

// A button of the home screen with an extra counting action wired through the one-tap rule.
class OneClickTest : public UiFixture {
protected:
    OneClickTest() {
        top = Show(DialogId::TopDialog);
        button = Find<Vantrel::UI::ButtonVibration>(top)->button;
        ButtonExtensions::OnOneClick(*button, [this] { ++acted; });
    }

    // The events a finger held `holdSeconds` on the button gives it, released over it.
    void Press(engine::Button& target, float holdSeconds) {
        const engine::PointerEvent event;
        target.OnPointerDown(event);
        Frames(1, holdSeconds);
        target.OnPointerUp(event);
        target.OnPointerClick(event);
    }

    // A new button on the home screen whose one-tap rule adds to `count`.
    engine::Button& CountingButton(const char* name, int& count) {
        auto& fresh = world->CreateObject(name, &top->GetTransform()).AddComponent<engine::Button>();
        ButtonExtensions::OnOneClick(fresh, [&count] { ++count; });
        return fresh;
    }

    engine::SceneObject* top = nullptr;
    engine::Button* button = nullptr;
    int acted = 0;
};

TEST_F(OneClickTest, ShortPressesActOnceEachAndHoldsNever) {
    const struct {
        const char* name;
        std::vector<float> holds;
        int acted;
    } cases[] = {
        {"QuickTap", {0.5f}, 1},           {"OneSecondIsAHold", {1.0f}, 0},
        {"LongPress", {1.5f}, 0},          {"HoldThenQuickTap", {1.5f, 0.2f}, 1},
        {"TwoQuickTaps", {0.1f, 0.1f}, 2}, {"QuickHoldQuick", {0.3f, 2.0f, 0.6f}, 2},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        int count = 0;
        engine::Button& fresh = CountingButton(test.name, count);
        for (float hold : test.holds) Press(fresh, hold);
        EXPECT_EQ(count, test.acted);
    }
}

// Press n pairs with click n: a press released off the button leaves its length for the next
// click. A short one lets that tap act; a long one drops it, and the rule acts again after.
TEST_F(OneClickTest, PressReleasedOffTheButtonPairsWithTheNextTap) {
    const struct {
        const char* name;
        float offHold;
        int actedAfterOneTap;
        int actedAfterTwoTaps;
    } cases[] = {
        {"ShortPressOff", 0.3f, 1, 2},
        {"LongPressOff", 1.5f, 0, 1},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        int count = 0;
        engine::Button& fresh = CountingButton(test.name, count);
        const engine::PointerEvent event;
        fresh.OnPointerDown(event);
        Frames(1, test.offHold);
        fresh.OnPointerUp(event);  // released elsewhere: no click
        Press(fresh, 0.2f);
        EXPECT_EQ(count, test.actedAfterOneTap);
        Press(fresh, 0.2f);
        EXPECT_EQ(count, test.actedAfterTwoTaps);
    }
}

TEST_F(OneClickTest, FingerTapOnTheScreenActs) {
    Tap(button->GetSceneObject());
    EXPECT_EQ(acted, 1);
}

TEST_F(OneClickTest, CoveredDialogRefusesTapsUntilItIsCurrentAgain) {
    AddRunController();
    Show(DialogId::ResultDialog);
    Press(*button, 0.2f);
    EXPECT_EQ(acted, 0);
    dialogs->Hide(DialogId::ResultDialog);
    Press(*button, 0.2f);
    EXPECT_EQ(acted, 1);
}

TEST_F(OneClickTest, ButtonOutsideAnyDialogNeverActs) {
    engine::SceneObject& loose = world->CreateObject("LooseCanvas");
    loose.AddComponent<engine::Canvas>();
    auto& other = world->CreateObject("Button", &loose.GetTransform()).AddComponent<engine::Button>();
    int count = 0;
    ButtonExtensions::OnOneClick(other, [&count] { ++count; });
    Press(other, 0.2f);
    EXPECT_EQ(count, 0);
}
