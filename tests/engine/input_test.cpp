/*
 * Feeds raw pointer, key and scripted events to a world's InputState, runs frames, and compares
 * what the readers of Input then report. Events go in before World::Frame, which turns them into
 * the state that holds for that frame, so each check comes after the call. The readers take no
 * world as an argument, so each test makes its World first. Pointer behaviour is written as a
 * table of frames; the other tests cover several readers in one frame, other buttons, keys and the
 * screen size.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/input/Input.h"

namespace engine {
namespace {

// What a reader sees in one frame.
struct Seen {
    // Read and the tables fill this struct by position, so a change in the order of its fields
    // must be made in both as well.
    int touches;
    TouchPhase phase;  // of the first touch, when there is one
    bool down, held, up;
    glm::vec2 position;

    // Compares every field, including the phase when there is no touch; both sides therefore have
    // to hold kNone in that case.
    bool operator==(const Seen&) const = default;
};

// Lets a failed EXPECT_EQ print readable values. It has to stay in the namespace of Seen, where
// the test library finds it through the type of the argument.
std::ostream& operator<<(std::ostream& out, const Seen& s) {
    return out << "{touches " << s.touches << ", phase " << static_cast<int>(s.phase) << ", down " << s.down
               << ", held " << s.held << ", up " << s.up << ", at " << s.position.x << "," << s.position.y << "}";
}

// Any phase would serve, provided that Read and the tables use the same one.
constexpr TouchPhase kNone = TouchPhase::Ended;  // the phase field is not read without a touch

Seen Read() {
    Seen s{Input::TouchCount(),          kNone,
           Input::GetMouseButtonDown(0), Input::GetMouseButton(0),
           Input::GetMouseButtonUp(0),   Input::MousePosition()};
    // The first touch is asked for its phase only when it exists; otherwise kNone stays.
    if (s.touches > 0) s.phase = Input::GetTouch(0).phase;
    return s;
}

using Events = std::function<void(InputState&)>;

// Entry i of expected is what Read returns after the events of entry i and one frame. A frame
// without events still needs an empty function, so that both lists keep the same length.
struct PointerCase {
    const char* name;
    std::vector<Events> framesOfEvents;  // raw events before each frame
    std::vector<Seen> expected;
};

const glm::vec2 kA{100, 200}, kB{150, 260};

// Two rows say more than their names. In "a second press while held", only the press is ignored:
// no new down is reported, but the pointer still moves to kB. In "cancel", the button reports up
// just as it does after a release.
const PointerCase kPointerCases[] = {
    {"press, hold, move, release",
     {[](InputState& in) { in.PointerDown(kA); }, [](InputState&) {}, [](InputState& in) { in.PointerMove(kB); },
      [](InputState& in) { in.PointerUp(kB); }, [](InputState&) {}},
     {{1, TouchPhase::Began, true, true, false, kA},
      {1, TouchPhase::Stationary, false, true, false, kA},
      {1, TouchPhase::Moved, false, true, false, kB},
      {1, TouchPhase::Ended, false, false, true, kB},
      {0, kNone, false, false, false, kB}}},
    {"a click inside one frame still begins, then ends",
     {[](InputState& in) {
          // Both events arrive before the first frame, yet a frame shows one phase: frame 0
          // reports Began with the button held, the release waits for frame 1 as Ended, and frame
          // 2 has no touch.
          in.PointerDown(kA);
          in.PointerUp(kA);
      },
      [](InputState&) {}, [](InputState&) {}},
     {{1, TouchPhase::Began, true, true, false, kA},
      {1, TouchPhase::Ended, false, false, true, kA},
      {0, kNone, false, false, false, kA}}},
    {"a press and a drag inside one frame: the drag shows next frame",
     {[](InputState& in) {
          in.PointerDown(kA);
          // The frame of the press keeps the position kA; the move to kB is held over and shows as
          // Moved one frame later.
          in.PointerMove(kB);
      },
      [](InputState&) {}},
     {{1, TouchPhase::Began, true, true, false, kA}, {1, TouchPhase::Moved, false, true, false, kB}}},
    {"cancel",
     {[](InputState& in) { in.PointerDown(kA); }, [](InputState& in) { in.PointerCancel(); }, [](InputState&) {}},
     {{1, TouchPhase::Began, true, true, false, kA},
      {1, TouchPhase::Canceled, false, false, true, kA},
      {0, kNone, false, false, false, kA}}},
    {"hovering moves the pointer without a touch",
     {[](InputState& in) { in.PointerMove(kB); }, [](InputState& in) { in.PointerUp(kB); }},
     {{0, kNone, false, false, false, kB}, {0, kNone, false, false, false, kB}}},
    {"a second press while held is ignored",
     {[](InputState& in) { in.PointerDown(kA); }, [](InputState& in) { in.PointerDown(kB); }},
     {{1, TouchPhase::Began, true, true, false, kA}, {1, TouchPhase::Moved, false, true, false, kB}}},
    {"scripted phases drive the same readers",
     {[](InputState& in) { in.Script(TouchPhase::Began, kA); },
      [](InputState& in) { in.Script(TouchPhase::Moved, kB); },
      [](InputState& in) { in.Script(TouchPhase::Stationary, kB); },
      [](InputState& in) { in.Script(TouchPhase::Ended, kB); }, [](InputState&) {}},
     {{1, TouchPhase::Began, true, true, false, kA},
      {1, TouchPhase::Moved, false, true, false, kB},
      {1, TouchPhase::Stationary, false, true, false, kB},
      {1, TouchPhase::Ended, false, false, true, kB},
      {0, kNone, false, false, false, kB}}},
    {"a scripted hold continues as stationary when the script pauses",
     {[](InputState& in) { in.Script(TouchPhase::Began, kA); }, [](InputState&) {}},
     {{1, TouchPhase::Began, true, true, false, kA}, {1, TouchPhase::Stationary, false, true, false, kA}}},
};

TEST(Input, PointerEventsBecomeThisFramesTouchPhases) {
    for (const PointerCase& c : kPointerCases) {
        // A new world for each case, because some cases end with the pointer still pressed and
        // would pass that on to the next.
        World world;
        // Must stop the test on a mismatch: the loop counts by expected and uses the same index in
        // framesOfEvents.
        ASSERT_EQ(c.framesOfEvents.size(), c.expected.size()) << c.name;
        for (std::size_t frame = 0; frame < c.expected.size(); ++frame) {
            c.framesOfEvents[frame](world.GetSystem<engine::InputState>());
            world.Frame(1.0f / 60);
            EXPECT_EQ(Read(), c.expected[frame]) << c.name << ", frame " << frame;
        }
    }
}

// Reads the pointer in OnUpdate, as the game does.
class PointerReader : public Component {
public:
    std::vector<bool> downs;
    void OnUpdate() override { downs.push_back(Input::GetMouseButtonDown(0)); }
};

// Reading must not use up a press: the second component gets the same answer as the first. The
// press shows in one frame only, hence true and then false although the pointer is never released.
TEST(Input, EveryReaderInTheFrameSeesTheSameState) {
    World world;
    auto& first = world.CreateObject("first").AddComponent<PointerReader>();
    auto& second = world.CreateObject("second").AddComponent<PointerReader>();
    world.GetSystem<engine::InputState>().PointerDown(kA);
    world.Frame(1.0f / 60);
    world.Frame(1.0f / 60);
    EXPECT_EQ(first.downs, (std::vector<bool>{true, false}));
    EXPECT_EQ(second.downs, first.downs);
}

TEST(Input, OnlyButtonZeroIsThePointer) {
    World world;
    world.GetSystem<engine::InputState>().PointerDown(kA);
    world.Frame(1.0f / 60);
    EXPECT_FALSE(Input::GetMouseButtonDown(1));
    EXPECT_FALSE(Input::GetMouseButton(1));
    // An index past the only touch gives a touch at position zero instead of failing.
    EXPECT_EQ(Input::GetTouch(1).position, glm::vec2(0)) << "only the first touch exists";
}

TEST(Input, KeysAreDownForOneFrameAndHeldUntilReleased) {
    World world;
    InputState& in = world.GetSystem<engine::InputState>();
    in.KeyDown("Right");
    world.Frame(1.0f / 60);
    EXPECT_TRUE(in.GetKeyDown("Right"));
    EXPECT_TRUE(in.GetKey("Right"));
    world.Frame(1.0f / 60);
    // Asked through Input this time, and through InputState elsewhere: both ways must give the
    // same state.
    EXPECT_FALSE(Input::GetKeyDown("Right"));
    EXPECT_TRUE(in.GetKey("Right"));
    // A release, like a press, is looked at only after the next frame has taken it in.
    in.KeyUp("Right");
    world.Frame(1.0f / 60);
    EXPECT_FALSE(in.GetKey("Right"));
}

// The size is there from the start, before any frame has run.
TEST(Input, HeadlessScreenIsPortraitFullHd) {
    World world;
    EXPECT_EQ(Input::ScreenSize(), glm::vec2(1080, 1920));
}

}  // namespace
}  // namespace engine
