#include "engine/platform/gl/SpriteCache.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/core/Log.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Sprite.h"

namespace engine {

const GlTexture* SpriteCache::File(const std::filesystem::path& file) {
    if (file.empty()) return nullptr;
    auto found = textures_.find(file.string());
    if (found == textures_.end()) {
        SDL_Surface* image = IMG_Load(file.c_str());
        if (!image) Log::Error("image " + file.string() + " cannot be read: " + IMG_GetError() + "; drawing nothing");
        found = textures_.emplace(file.string(), GlTexture::FromSurface(image)).first;
        if (image) SDL_FreeSurface(image);
    }
    return found->second ? &found->second : nullptr;
}

const GlTexture* SpriteCache::Asset(std::string_view assetPath) {
    const std::string key(assetPath);
    auto found = assetFiles_.find(key);
    if (found == assetFiles_.end()) {
        const auto file = Resources::Locate(assetPath, ".png");
        if (!file) Log::Error("texture \"" + key + "\": no such image (expected " + key + ".png); drawing without it");
        found = assetFiles_.emplace(key, file.value_or(std::filesystem::path())).first;
    }
    return File(found->second);
}

const GlTexture* SpriteCache::Of(const Sprite& sprite) { return sprite.IsEmpty() ? nullptr : File(sprite.file); }

}  // namespace engine
