/*
 * Checks when the long and short press triggers raise their events, by calling the pointer
 * handlers directly and stepping frames of a known length. The fixture subscribes to one long
 * trigger and records how long after the press each event came, and how often the stream
 * completed.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Time.h"
#include "game/extensions/ObservableLongPointerDownTrigger.h"
#include "game/extensions/ObservableShortPointerDownTrigger.h"
#include "tests/game/GameFixture.h"

using Vantrel::Extensions::ObservableLongPointerDownTrigger;
using Vantrel::Extensions::ObservableShortPointerDownTrigger;

class PressTriggerTest : public GameFixture {
protected:
    PressTriggerTest() {
        trigger = &world->CreateObject("Hold").AddComponent<ObservableLongPointerDownTrigger>();
        trigger->OnLongPointerDownAsObservable()
            .Subscribe(
                [this](engine::rx::Unit) { raisedAt.push_back(engine::Time::RealtimeSinceStartup() - pressedAt); },
                [this] { ++completions; })
            .AddTo(*trigger);
        Frames(1);
    }
    void Press() {
        // Taken before the handler runs, so the recorded times count from the press itself.
        pressedAt = engine::Time::RealtimeSinceStartup();
        trigger->OnPointerDown({});
    }
    // Frames of 1/60 s for `seconds`.
    void Hold(double seconds) { Frames(static_cast<int>(seconds * 60 + 0.5)); }

    ObservableLongPointerDownTrigger* trigger = nullptr;
    double pressedAt = 0;
    std::vector<double> raisedAt;
    int completions = 0;
};

// The 0.9 s hold is 54 frames. Waiting another second after the release would expose a timer that
// kept running.
TEST_F(PressTriggerTest, ReleaseBeforeTheSecondRaisesNothing) {
    Press();
    Hold(0.9);
    trigger->OnPointerUp({});
    Hold(1.0);
    EXPECT_TRUE(raisedAt.empty());
}

TEST_F(PressTriggerTest, LongHoldRaisesOnceInTheFirstFrameAfterTheSecond) {
    Press();
    Hold(1.2);
    ASSERT_EQ(raisedAt.size(), 1u);
    // The event may come up to one frame late, between 1.0 and about 1.017 s. The 1e-6 allows for
    // rounding in the summed frame times.
    EXPECT_GE(raisedAt[0], 1.0 - 1e-6);
    EXPECT_LT(raisedAt[0], 1.0 + 1.0 / 60 + 1e-6);
    Hold(3.0);
    EXPECT_EQ(raisedAt.size(), 1u);
}

TEST_F(PressTriggerTest, EachPressRaisesAgain) {
    for (int press = 0; press < 2; ++press) {
        Press();
        Hold(1.1);
        // The next press follows with no frame between, so the release has to take effect at once.
        trigger->OnPointerUp({});
    }
    EXPECT_EQ(raisedAt.size(), 2u);
}

TEST_F(PressTriggerTest, DestroyedTriggerCompletesItsStream) {
    engine::Destroy(&trigger->GetSceneObject());
    // The stream is checked after a frame, which gives the destruction time to be carried out.
    Frames(1);
    EXPECT_EQ(completions, 1);
}

TEST_F(PressTriggerTest, ShortTriggerRaisesInTheNextFrame) {
    auto& shortTrigger = world->CreateObject("Tap").AddComponent<ObservableShortPointerDownTrigger>();
    int raised = 0;
    shortTrigger.OnShortPointerDownAsObservable()
        .Subscribe([&raised](engine::rx::Unit) { ++raised; })
        .AddTo(shortTrigger);
    Frames(1);
    shortTrigger.OnPointerDown({});
    // The handler must not raise the event itself; it has to wait for the next frame.
    EXPECT_EQ(raised, 0);
    Frames(1);
    EXPECT_EQ(raised, 1);
}
