#pragma once

namespace engine {
class TextGraphic;
}

namespace Vantrel::Util {

class TextEx {
public:
    // Keeps the text's red, green and blue; only its alpha changes.
    static void SetTextAlpha(engine::TextGraphic& text, float alpha);
};

}  // namespace Vantrel::Util
