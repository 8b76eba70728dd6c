/*
 * Routes each SDL event to one of two places: the shared InputState, for pointer, keys and screen
 * size, or flags that the owner reads through the accessors after handing events to Handle.
 * Pointer positions pass through ToScreen, which needs the window size and the input's screen size
 * to belong together, so both are set in Resize. The reasons for pausing are kept as separate
 * flags, each cleared by its own opposite event, so regaining focus does not wake a window that is
 * still hidden.
 */
#include "engine/platform/sdl/EventPump.h"

#include <array>
#include <utility>

#include <SDL.h>

#include "engine/input/Input.h"
#include "engine/platform/sdl/Letterbox.h"
#include "engine/ui/Canvas.h"

namespace engine {
namespace {

constexpr std::array<std::pair<SDL_Keycode, const char*>, 15> kKeyNames = {{
    {SDLK_LEFT, "LeftArrow"},
    {SDLK_RIGHT, "RightArrow"},
    {SDLK_UP, "UpArrow"},
    {SDLK_DOWN, "DownArrow"},
    {SDLK_SPACE, "Space"},
    {SDLK_ESCAPE, "Escape"},
    {SDLK_RETURN, "Return"},
    {SDLK_BACKSPACE, "Backspace"},
    {SDLK_TAB, "Tab"},
    {SDLK_LSHIFT, "LeftShift"},
    {SDLK_RSHIFT, "RightShift"},
    {SDLK_LCTRL, "LeftControl"},
    {SDLK_RCTRL, "RightControl"},
    {SDLK_AC_BACK, "Escape"},  // a phone's back button
    {SDLK_KP_ENTER, "KeypadEnter"},
}};

}  // namespace

// The table is searched first, then letters and digits are worked out from their offset, which
// relies on SDL giving them consecutive codes: SDLK_c is 2 after SDLK_a and gives "C", SDLK_7
// gives "Alpha7".
std::string KeyName(std::int32_t sdlKeycode) {
    for (const auto& [code, name] : kKeyNames)
        if (code == sdlKeycode) return name;
    if (sdlKeycode >= SDLK_a && sdlKeycode <= SDLK_z)
        return std::string(1, static_cast<char>('A' + (sdlKeycode - SDLK_a)));
    if (sdlKeycode >= SDLK_0 && sdlKeycode <= SDLK_9) return "Alpha" + std::to_string(sdlKeycode - SDLK_0);
    return {};
}

EventPump::EventPump(InputState& input, std::uint32_t windowId, glm::ivec2 windowSize)
    : input_(input), windowId_(windowId) {
    // Fills windowSize_, which has no initial value of its own, and gives the input its screen
    // size before the first event is converted.
    Resize(windowSize);
}

void EventPump::Resize(glm::ivec2 windowSize) {
    windowSize_ = windowSize;
    input_.SetScreenSize(GameScreenSize(windowSize, kReferenceResolution));
}

glm::vec2 EventPump::ToScreen(glm::vec2 windowPosition) const {
    return WindowToGameScreen(windowPosition, windowSize_, input_.ScreenSize());
}

void EventPump::Handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT: quit_ = true; break;
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERBACKGROUND: background_ = true; break;
        case SDL_APP_WILLENTERFOREGROUND:
        case SDL_APP_DIDENTERFOREGROUND: background_ = false; break;
        case SDL_WINDOWEVENT:
            // Events of other windows must not resize or pause this one.
            if (event.window.windowID == windowId_) HandleWindowEvent(event);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // Without the touch test one tap would press twice, once as a finger and once as a
            // mouse.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
            const glm::vec2 at = ToScreen({event.button.x, event.button.y});
            event.type == SDL_MOUSEBUTTONDOWN ? input_.PointerDown(at) : input_.PointerUp(at);
            break;
        }
        case SDL_MOUSEMOTION:
            if (event.motion.which != SDL_TOUCH_MOUSEID) input_.PointerMove(ToScreen({event.motion.x, event.motion.y}));
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // SDL gives finger positions as fractions of the window, so 0.5 across a window 540
            // wide becomes 270 before the conversion.
            const glm::vec2 at = ToScreen(glm::vec2(event.tfinger.x, event.tfinger.y) * glm::vec2(windowSize_));
            // Only the first finger is followed: while it is down, another finger's press falls
            // through to the id test and is dropped. finger_ means something only while
            // fingerDown_ is set.
            if (event.type == SDL_FINGERDOWN && !fingerDown_) {
                fingerDown_ = true;
                finger_ = event.tfinger.fingerId;
                input_.PointerDown(at);
            } else if (fingerDown_ && event.tfinger.fingerId == finger_) {
                if (event.type == SDL_FINGERUP) {
                    fingerDown_ = false;
                    input_.PointerUp(at);
                } else {
                    input_.PointerMove(at);
                }
            }
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // A held key sends repeated presses; only the first reaches the input.
            if (event.key.repeat) break;
            const std::string name = KeyName(event.key.keysym.sym);
            if (name.empty()) break;
            event.type == SDL_KEYDOWN ? input_.KeyDown(name) : input_.KeyUp(name);
            break;
        }
        case SDL_CONTROLLERDEVICEADDED:
        case SDL_CONTROLLERDEVICEREMOVED:
        case SDL_JOYDEVICEADDED:
        // Stays set until DevicesChanged() reads and clears it, so several changes between two
        // reads count as one.
        case SDL_JOYDEVICEREMOVED: devicesChanged_ = true; break;
        default: break;
    }
}

void EventPump::HandleWindowEvent(const SDL_Event& event) {
    switch (event.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED: Resize({event.window.data1, event.window.data2}); break;
        case SDL_WINDOWEVENT_MINIMIZED: minimized_ = true; break;
        // A minimised window may come back maximised, so either event ends the minimised state.
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED: minimized_ = false; break;
        case SDL_WINDOWEVENT_HIDDEN: hidden_ = true; break;
        case SDL_WINDOWEVENT_SHOWN: hidden_ = false; break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: unfocused_ = false; break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            unfocused_ = true;
            // The release may never come to a window without focus.
            input_.PointerCancel();
            // Forgetting the finger makes its later moves and release be ignored, so nothing
            // follows the cancel until a new press.
            fingerDown_ = false;
            break;
        case SDL_WINDOWEVENT_CLOSE: quit_ = true; break;
        default: break;
    }
}

}  // namespace engine
