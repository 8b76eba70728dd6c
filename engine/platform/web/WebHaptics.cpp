#include "engine/platform/web/WebHaptics.h"

#include <emscripten.h>

namespace engine {
namespace {

// The browser has no strength, only a length: the desktop's pulses, as long.
constexpr int kSelectionMs = 25;
constexpr int kSuccessMs = 90;

// Before the player's first touch the browser refuses, and says so in the console.
// The page's JavaScript is not C++: the formatter would split its operators.
// clang-format off
void Vibrate(int milliseconds) {
    EM_ASM({
        const touched = !navigator.userActivation || navigator.userActivation.hasBeenActive;
        if (typeof navigator.vibrate === 'function' && touched) navigator.vibrate($0);
    }, milliseconds);
}

}  // namespace

bool WebHaptics::SupportsVibration() {
    return EM_ASM_INT({ return typeof navigator.vibrate === 'function' ? 1 : 0; }) != 0;
}
// clang-format on

void WebHaptics::Selection() { Vibrate(kSelectionMs); }
void WebHaptics::Success() { Vibrate(kSuccessMs); }

}  // namespace engine
