#pragma once
#include <string_view>

#include "engine/ui/Sprite.h"

namespace Vantrel::Util {

class Sprites {
public:
    // The part named exactly `spriteName` of the sprite sheet at `fileName`; null when the
    // sheet has no such part (or does not exist).
    static engine::SpriteRef GetSprite(std::string_view fileName, std::string_view spriteName);
};

}  // namespace Vantrel::Util
