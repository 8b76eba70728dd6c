/*
 * Sets a text's opacity in place; the value is not clamped.
 */
#include "game/util/TextEx.h"

#include "engine/ui/TextGraphic.h"

namespace Vantrel::Util {

void TextEx::SetTextAlpha(engine::TextGraphic& text, float alpha) { text.color.a = alpha; }

}  // namespace Vantrel::Util
