/*
 * Feeds hand-made SDL events to an EventPump and reads the outcome from its pause and quit flags
 * or from the InputState it writes to. No window is opened, as the pump is given just a window id
 * and a size. Touches and keys are read after input.BeginFrame(), which turns the events sent
 * since the last frame into that frame's state. The window is 540x960 and the game's screen
 * 1080x1920 with y pointing up, which explains the numbers expected below.
 */
#if defined(GATEFALL_HAS_WINDOW)
#include <gtest/gtest.h>

#include <SDL.h>

#include <initializer_list>
#include <ostream>
#include <string>

#include "engine/input/Input.h"
#include "engine/platform/sdl/EventPump.h"

namespace engine {
namespace {

// An arbitrary id; what matters is that events carry the same one as the pump.
constexpr std::uint32_t kWindow = 7;

SDL_Event WindowEvent(SDL_WindowEventID kind, std::uint32_t window = kWindow) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = window;
    e.window.event = static_cast<Uint8>(kind);
    return e;
}

// SDL_Event is a union, so motion and button events must be filled through their own members. The
// button argument has no effect on a motion event.
SDL_Event Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
        e.motion.which = which;
    } else {
        e.button.x = x;
        e.button.y = y;
        e.button.button = button;
        e.button.which = which;
    }
    return e;
}

// SDL gives finger positions as fractions of the window from 0 to 1, not as pixels.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

class EventPumpTest : public ::testing::Test {
protected:
    InputState input;
    // Declared after input, because the pump is constructed with it and members are initialized in
    // order of declaration.
    EventPump pump{input, kWindow, {540, 960}};

    void Send(std::initializer_list<SDL_Event> events) {
        for (const SDL_Event& e : events) pump.Handle(e);
    }
};

// The window events are sent first, then the app events; both flags are read once at the end.
struct PauseCase {
    const char* name;
    std::vector<SDL_WindowEventID> windowEvents;
    std::vector<Uint32> appEvents;
    bool paused;
    bool invisible;
};

void PrintTo(const PauseCase& c, std::ostream* os) { *os << c.name; }

class PauseStateTest : public EventPumpTest, public ::testing::WithParamInterface<PauseCase> {};

TEST_P(PauseStateTest, FollowsTheWindowAndTheSystem) {
    for (SDL_WindowEventID kind : GetParam().windowEvents) pump.Handle(WindowEvent(kind));
    for (Uint32 type : GetParam().appEvents) {
        SDL_Event e{};
        e.type = type;
        pump.Handle(e);
    }
    EXPECT_EQ(pump.Paused(), GetParam().paused);
    EXPECT_EQ(pump.Invisible(), GetParam().invisible);
}

// Paused and invisible are separate: a window that lost the focus pauses the game but can still be
// seen, while a minimised or hidden one does both. Each cause is also tracked on its own, so
// restoring a minimised window leaves the game paused as long as the focus is missing.
INSTANTIATE_TEST_SUITE_P(
    Events, PauseStateTest,
    ::testing::Values(
        PauseCase{"Nothing", {}, {}, false, false}, PauseCase{"Minimised", {SDL_WINDOWEVENT_MINIMIZED}, {}, true, true},
        PauseCase{"MinimisedThenRestored", {SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED}, {}, false, false},
        PauseCase{"Hidden", {SDL_WINDOWEVENT_HIDDEN}, {}, true, true},
        PauseCase{"HiddenThenShown", {SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_SHOWN}, {}, false, false},
        PauseCase{"FocusLost", {SDL_WINDOWEVENT_FOCUS_LOST}, {}, true, false},
        PauseCase{"FocusBack", {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED}, {}, false, false},
        PauseCase{"RestoredButStillUnfocused",
                  {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED},
                  {},
                  true,
                  false},
        PauseCase{"Background", {}, {SDL_APP_WILLENTERBACKGROUND, SDL_APP_DIDENTERBACKGROUND}, true, false},
        PauseCase{"Foreground", {}, {SDL_APP_DIDENTERBACKGROUND, SDL_APP_DIDENTERFOREGROUND}, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EventPumpTest, EventsOfAnotherWindowAreIgnored) {
    Send({WindowEvent(SDL_WINDOWEVENT_MINIMIZED, kWindow + 1)});
    EXPECT_FALSE(pump.Paused());
}

TEST_F(EventPumpTest, ClosingTheWindowOrQuittingEndsTheGame) {
    Send({WindowEvent(SDL_WINDOWEVENT_CLOSE)});
    EXPECT_TRUE(pump.QuitRequested());
    // A second pump is needed because the first has already been asked to quit.
    EventPump other{input, kWindow, {540, 960}};
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    other.Handle(quit);
    EXPECT_TRUE(other.QuitRequested());
}

// The window is half the game's size, so x 270 becomes 540. SDL counts y from the top and the game
// from the bottom: 240 becomes 480, and 1920 - 480 = 1440. Moving to x 135 gives 270.
TEST_F(EventPumpTest, LeftMouseButtonIsTheTouchInGamePixels) {
    Send({Mouse(SDL_MOUSEBUTTONDOWN, 270, 240)});
    input.BeginFrame();
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(input.GetTouch(0).position, glm::vec2(540, 1440));

    Send({Mouse(SDL_MOUSEMOTION, 135, 240)});
    input.BeginFrame();
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(input.GetTouch(0).position, glm::vec2(270, 1440));

    Send({Mouse(SDL_MOUSEBUTTONUP, 135, 240)});
    input.BeginFrame();
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
}

// SDL marks mouse events it makes from touches with SDL_TOUCH_MOUSEID; taking them too would count
// one finger twice.
TEST_F(EventPumpTest, OtherButtonsAndMouseMadeUpFromTouchesAreNotTouches) {
    Send({Mouse(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_RIGHT),
          Mouse(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID)});
    input.BeginFrame();
    EXPECT_EQ(input.TouchCount(), 0);
}

TEST_F(EventPumpTest, FirstFingerIsTheTouchAndOthersAreIgnored) {
    Send({Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f), Finger(SDL_FINGERDOWN, 2, 0.1f, 0.1f)});
    input.BeginFrame();
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(input.GetTouch(0).position, glm::vec2(540, 960));

    // The ignored finger is lifted first, which must not end the touch of finger 1. That one moves
    // to 0.25 * 1080 = 270.
    Send({Finger(SDL_FINGERUP, 2, 0.1f, 0.1f), Finger(SDL_FINGERMOTION, 1, 0.25f, 0.5f)});
    input.BeginFrame();
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(input.GetTouch(0).position, glm::vec2(270, 960));

    Send({Finger(SDL_FINGERUP, 1, 0.25f, 0.5f)});
    input.BeginFrame();
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
}

// The button's release may never reach a window without focus, so the touch is cancelled rather
// than left held.
TEST_F(EventPumpTest, LosingFocusCancelsAHeldTouch) {
    Send({Mouse(SDL_MOUSEBUTTONDOWN, 100, 100)});
    input.BeginFrame();
    Send({WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST)});
    input.BeginFrame();
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Canceled);
}

// data1 and data2 are the new width and height. A click in the middle of the 1000x960 window must
// land in the middle of the game's screen; with the old width of 540, x would come out as 1000.
TEST_F(EventPumpTest, ResizedWindowMapsThroughItsNewPicture) {
    SDL_Event resized = WindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED);
    resized.window.data1 = 1000;
    resized.window.data2 = 960;
    Send({resized, Mouse(SDL_MOUSEBUTTONDOWN, 500, 480)});
    input.BeginFrame();
    EXPECT_EQ(input.GetTouch(0).position, glm::vec2(540, 960));
}

TEST_F(EventPumpTest, KeysReachTheGameByNameWithoutRepeats) {
    SDL_Event down{};
    down.type = SDL_KEYDOWN;
    down.key.keysym.sym = SDLK_RIGHT;
    Send({down});
    input.BeginFrame();
    EXPECT_TRUE(input.GetKeyDown("RightArrow"));
    // SDL sets repeat on the key-downs it sends while a key is held. Such an event must not count
    // as a new press, yet the key stays down.
    down.key.repeat = 1;
    Send({down});
    input.BeginFrame();
    EXPECT_FALSE(input.GetKeyDown("RightArrow"));
    EXPECT_TRUE(input.GetKey("RightArrow"));
}

}  // namespace
}  // namespace engine
#endif
