#pragma once
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/platform/gl/GlTexture.h"

namespace engine {

struct Sprite;

// Image files decoded once with SDL_image and kept as textures. A file that cannot be read
// is reported once and draws nothing. Needs a current OpenGL context.
class SpriteCache {
public:
    // Decodes the files now, before there is a context, for whichever cache draws them first:
    // a page does it while the browser's GPU process starts.
    static void DecodeAhead(std::span<const std::filesystem::path> files);

    // The texture of a PNG file; null when it cannot be read.
    const GlTexture* File(const std::filesystem::path& file);
    // The texture of an image asset by path ("Images/x", as materials name their texture).
    const GlTexture* Asset(std::string_view assetPath);
    // The whole texture a sprite is cut from; null for an empty sprite.
    const GlTexture* Of(const Sprite& sprite);

private:
    std::unordered_map<std::string, GlTexture> textures_;
    std::unordered_map<std::string, std::filesystem::path> assetFiles_;
};

}  // namespace engine
