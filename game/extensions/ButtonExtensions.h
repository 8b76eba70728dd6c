#pragma once
#include <functional>

namespace engine {
class Button;
}

namespace Vantrel::Extensions {

class ButtonExtensions {
public:
    // Presses shorter than this act; a longer press is a hold and does nothing.
    static constexpr double LONG_PRESS_SECONDS = 1.0;

    // Runs `callback` for each tap on `button` shorter than LONG_PRESS_SECONDS, while the
    // dialog the button sits in is the current dialog. The n-th click is paired with the
    // n-th press (down and up paired in turn); the first accepted tap re-arms the rule with
    // empty queues. Lasts as long as the button's scene object.
    static void OnOneClick(engine::Button& button, std::function<void()> callback);
};

}  // namespace Vantrel::Extensions
