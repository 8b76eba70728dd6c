/*
 * Forwards sprite lookups unchanged to the engine's finder, keeping nothing itself.
 */
#include "game/util/Sprites.h"

namespace Vantrel::Util {

engine::SpriteRef Sprites::GetSprite(std::string_view fileName, std::string_view spriteName) {
    return engine::Sprite::Find(fileName, spriteName);
}

}  // namespace Vantrel::Util
