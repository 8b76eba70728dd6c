#include <gtest/gtest.h>

#include <vector>

#include "engine/input/Input.h"
#include "game/ui/ButtonVibration.h"
#include "tests/game/ui_fixture.h"

using Vantrel::Manager::DialogId;

// The home screen over a run controller, as the game scene starts.
class TapConsumedTest : public UiFixture {
protected:
    TapConsumedTest() {
        AddRunController();
        top = Show(DialogId::TopDialog);
        Frames(1);
    }
    // The run announces its start and puts the home screen away (a crowd-less stand-in run
    // may end at once, so the playing flag tells nothing afterwards).
    bool RunStarted() const {
        return !dialogs->GetDialog(DialogId::TopDialog) && !Analytics().events.empty() &&
               Analytics().events.front() == engine::AnalyticsEvent{engine::AnalyticsEvent::Kind::GameStarted, {}};
    }
    // A point of the home screen where no control is.
    static constexpr glm::vec2 kOpenScreen{540.0f, 1250.0f};

    engine::SceneObject* top = nullptr;
};

TEST_F(TapConsumedTest, TouchOnTheOpenScreenStartsTheRun) {
    TapAt(kOpenScreen);
    EXPECT_TRUE(RunStarted());
}

// The control acts in the frame's UI events, before the run controller reads the same
// touch's end, so its flag swallows that end.
TEST_F(TapConsumedTest, TapOnAHomeScreenControlDoesNotStartTheRun) {
    Tap(Find<Vantrel::UI::ButtonVibration>(top)->GetSceneObject());
    EXPECT_FALSE(AppUtil::IS_PLAYING);
    EXPECT_TRUE(dialogs->isCurrentDialogId(DialogId::TopDialog));
    EXPECT_EQ(Stored("IS_BUTTON_TAP_TOP"), "False");
    TapAt(kOpenScreen);
    EXPECT_TRUE(RunStarted());
}

// The tap rule drops a long press and one that slides off, but the touch still belonged to
// the control and must not start the run.
TEST_F(TapConsumedTest, TouchThatBeganOnAControlNeverStartsTheRun) {
    const struct {
        const char* name;
        float holdSeconds;
        bool slidesOff;
    } cases[] = {
        {"held a second", 1.0f, false},
        {"held long", 1.25f, false},
        {"slid off", 0.2f, true},
        {"held long and slid off", 1.5f, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto& vibration = *Find<Vantrel::UI::ButtonVibration>(top);
        const std::string before = Stored("KEY_ISVIBRATION");
        const glm::vec2 control = Vantrel::UI::ScreenCentreOf(vibration.GetSceneObject());
        world->GetSystem<engine::InputState>().PointerDown(control);
        Frames(1);
        if (c.slidesOff) {
            world->GetSystem<engine::InputState>().PointerMove(kOpenScreen);
            Frames(1);
        }
        world->GetSystem<engine::InputState>().PointerUp(c.slidesOff ? kOpenScreen : control);
        Frames(1, c.holdSeconds);
        ASSERT_FALSE(RunStarted());                    // else the home screen is gone
        EXPECT_EQ(Stored("KEY_ISVIBRATION"), before);  // the control did not act either
        EXPECT_FALSE(EncryptedPlayerPrefs::LoadBool("IS_BUTTON_TAP_TOP", false));
    }
    TapAt(kOpenScreen);
    EXPECT_TRUE(RunStarted());
}
