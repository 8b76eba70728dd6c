/*
 * Runs coroutine sequences on components and checks in which frames their steps happen and what
 * ends them. Each step of a Sequencer appends the current world's frame number to a list, so a
 * whole run can be compared with a short row of numbers. The count is 0 before the first frame and
 * 1 during it. StartSequence runs a sequence up to its first wait at once, and the World::Frame
 * calls that follow resume it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Sequence.h"
#include "engine/core/World.h"
#include "tests/engine/core_probe.h"
#include "tests/engine/frame_step.h"

namespace engine {
namespace {

// Writes the frame number at each step of its sequences.
class Sequencer : public Component {
public:
    std::vector<long long> steps;

    Sequencer() {
        RegisterSequence("Blink", [this] { return Blink(); });
        // The lambda reads waitSeconds when the sequence is started by name, not when it is
        // registered, so a test may set the field after construction.
        RegisterSequence("Wait", [this] { return Wait(waitSeconds); });
    }

    double waitSeconds = 1.0;

    // Three steps with two waits between them: started in frame n, it marks n, n + 1 and n + 2.
    Sequence Blink() {
        Mark();
        co_await NextFrame();
        Mark();
        co_await NextFrame();
        Mark();
    }
    Sequence Wait(double seconds) {
        Mark();
        co_await Seconds(seconds);
        Mark();
    }
    // It has no end of its own, so the last number in the list shows when something else stopped
    // it.
    Sequence Forever() {
        for (;;) {
            Mark();
            co_await NextFrame();
        }
    }
    Sequence HideOwnObjectThenContinue() {
        Mark();
        co_await NextFrame();
        // Deactivating the object does not cut the running step short: the Mark below still runs,
        // and the one after the next wait does not.
        GetSceneObject().SetActive(false);
        Mark();
        co_await NextFrame();
        Mark();
    }

private:
    void Mark() { steps.push_back(World::Current().FrameCount()); }
};

class SequenceTest : public ::testing::Test {
protected:
    Sequencer& NewSequencer() { return world.CreateObject("sequencer").AddComponent<Sequencer>(); }
    void Frames(int count, float dt = kFrame) {
        for (int i = 0; i < count; ++i) world.Frame(dt);
    }
    World world;
};

TEST_F(SequenceTest, FirstStepRunsAtOnceThenOneStepAFrame) {
    Sequencer& s = NewSequencer();
    // Two frames go by first, so that the starting frame is 2 and cannot be mistaken for a count
    // that begins at 0.
    Frames(2);
    s.StartSequence(s.Blink());
    EXPECT_EQ(s.steps, std::vector<long long>{2}) << "the first step runs when it is started";
    Frames(5);
    EXPECT_EQ(s.steps, (std::vector<long long>{2, 3, 4}));
}

// Started from OnUpdate, in the middle of a frame.
class StartsInUpdate : public Sequencer {
public:
    void OnUpdate() override {
        // The frame test makes this start a single sequence; without it every update would add
        // another.
        if (World::Current().FrameCount() == 1) StartSequence(Blink());
    }
};

TEST_F(SequenceTest, SequenceStartedDuringAFrameContinuesInTheNextOne) {
    auto& s = world.CreateObject("s").AddComponent<StartsInUpdate>();
    Frames(4);
    EXPECT_EQ(s.steps, (std::vector<long long>{1, 2, 3}));
}

struct WaitCase {
    double seconds;
    float frameSeconds;
    long long resumedInFrame;  // counting from the frame it started in (0)
};

TEST_F(SequenceTest, SecondsResumesInTheFirstFrameThatReachesTheTime) {
    // A wait ends in the first frame whose summed time is enough: for 0.3 s in frames of 0.25 s,
    // one frame gives 0.25, too little, and the second gives 0.5, so it resumes in frame 2.
    const WaitCase cases[] = {
        {1.0, kFrame, 60}, {0.5, kFrame, 30}, {0.01, kFrame, 1}, {0.0, kFrame, 1},  // never in the frame it started in
        {2.0, 0.25f, 8},   {0.3, 0.25f, 2},
    };
    for (const WaitCase& c : cases) {
        // Mark reads World::Current(), so the expected numbers need caseWorld to be the current
        // world while it lives, although the fixture's own world exists too.
        World caseWorld;
        auto& s = caseWorld.CreateObject("s").AddComponent<Sequencer>();
        s.StartSequence(s.Wait(c.seconds));
        // The limit of 100 frames is above the longest expected wait of 60, so a sequence that
        // never resumes fails the comparison and does not hang the test.
        for (int i = 0; i < 100 && s.steps.size() < 2; ++i) caseWorld.Frame(c.frameSeconds);
        EXPECT_EQ(s.steps, (std::vector<long long>{0, c.resumedInFrame}))
            << c.seconds << " s in frames of " << c.frameSeconds << " s";
    }
}

TEST_F(SequenceTest, StartSequenceByRegisteredName) {
    Sequencer& s = NewSequencer();
    s.waitSeconds = 0.5;
    s.StartSequence("Wait");
    Frames(30);
    EXPECT_EQ(s.steps, (std::vector<long long>{0, 30}));
}

TEST_F(SequenceTest, UnknownSequenceNameLogsAnErrorAndDoesNothing) {
    testing_probe::LogCapture log;
    Sequencer& s = NewSequencer();
    s.StartSequence("Nope");
    Frames(3);
    EXPECT_TRUE(s.steps.empty());
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_NE(log.errors[0].find("\"Nope\""), std::string::npos) << log.errors[0];
    EXPECT_NE(log.errors[0].find("sequencer"), std::string::npos) << "names the object: " << log.errors[0];
}

TEST_F(SequenceTest, DeactivatingTheObjectStopsItsSequencesForGood) {
    SceneObject& parent = world.CreateObject("parent");
    auto& s = world.CreateObject("child", &parent.GetTransform()).AddComponent<Sequencer>();
    s.StartSequence(s.Forever());
    Frames(2);
    // The parent is switched off, not the child that owns the sequence: being inactive through an
    // ancestor is enough to stop it.
    parent.SetActive(false);
    Frames(2);
    parent.SetActive(true);
    Frames(2);
    EXPECT_EQ(s.steps, (std::vector<long long>{0, 1, 2})) << "reactivation does not resume a stopped sequence";
}

TEST_F(SequenceTest, SequenceThatDeactivatesItsObjectEndsAtItsNextWait) {
    Sequencer& s = NewSequencer();
    s.StartSequence(s.HideOwnObjectThenContinue());
    Frames(4);
    EXPECT_EQ(s.steps, (std::vector<long long>{0, 1}));
}

TEST_F(SequenceTest, InactiveObjectRunsNoSequenceBeyondItsFirstStep) {
    Sequencer& s = NewSequencer();
    s.GetSceneObject().SetActive(false);
    s.StartSequence(s.Blink());
    Frames(3);
    EXPECT_EQ(s.steps, std::vector<long long>{0});
}

TEST_F(SequenceTest, SequencesEndWithTheirComponent) {
    Sequencer& s = NewSequencer();
    SceneObject& object = s.GetSceneObject();
    Sequencer& other = object.AddComponent<Sequencer>();
    s.StartSequence(s.Forever());
    other.StartSequence(other.Forever());
    Frames(1);
    // From here on s may not be used, so the checks go through its sibling and the object they
    // shared.
    Destroy(&s);
    Frames(3);
    EXPECT_EQ(other.steps, (std::vector<long long>{0, 1, 2, 3, 4})) << "a sibling's sequence goes on";
    EXPECT_EQ(object.GetComponent<Sequencer>(), &other);
}

TEST_F(SequenceTest, StopAllSequencesStopsOnlyThisComponents) {
    Sequencer& s = NewSequencer();
    Sequencer& other = NewSequencer();
    s.StartSequence(s.Forever());
    s.StartSequence(s.Blink());
    other.StartSequence(other.Forever());
    s.StopAllSequences();
    Frames(2);
    // Both sequences of s ran their first step when started, hence two zeros and nothing after
    // them.
    EXPECT_EQ(s.steps, (std::vector<long long>{0, 0}));
    EXPECT_EQ(other.steps, (std::vector<long long>{0, 1, 2}));
}

TEST_F(SequenceTest, DestroyedObjectTakesItsSequencesAlong) {
    Sequencer& s = NewSequencer();
    // The list of steps dies with the component, so the Ref is what is left to ask once the frames
    // have run.
    Ref<Sequencer> ref(&s);
    s.StartSequence(s.Forever());
    Destroy(&s.GetSceneObject());
    Frames(3);
    EXPECT_FALSE(ref);
}

}  // namespace
}  // namespace engine
