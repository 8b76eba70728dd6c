/*
 * Turns image paths into textures, loaded on first request and served from a map afterwards.
 * Sprites and asset names both end in File, which uses a surface decoded ahead if there is one and
 * reads the disk otherwise. Failures are kept too, so a bad image is not retried each frame.
 */
#include "engine/platform/gl/SpriteCache.h"

#include <memory>

#include <SDL.h>
#include <SDL_image.h>

#include "engine/core/Log.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Sprite.h"

namespace engine {
namespace {

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// Shared by all caches, since DecodeAhead is static; a failed decode stays here as a null surface.
std::unordered_map<std::string, Surface>& DecodedAhead() {
    static std::unordered_map<std::string, Surface> decoded;
    return decoded;
}

Surface Decode(const std::filesystem::path& file) {
    Surface image(IMG_Load(file.c_str()), &SDL_FreeSurface);
    if (!image) Log::Error("image " + file.string() + " cannot be read: " + IMG_GetError() + "; drawing nothing");
    return image;
}

// Moves the surface out and drops its entry, so a second cache asking for the same file decodes it
// again.
Surface TakeDecoded(const std::filesystem::path& file) {
    auto& ahead = DecodedAhead();
    auto found = ahead.find(file.string());
    if (found == ahead.end()) return Decode(file);
    Surface image = std::move(found->second);
    ahead.erase(found);
    return image;
}

}  // namespace

void SpriteCache::DecodeAhead(std::span<const std::filesystem::path> files) {
    for (const auto& file : files)
        if (!DecodedAhead().contains(file.string())) DecodedAhead().emplace(file.string(), Decode(file));
}

const GlTexture* SpriteCache::File(const std::filesystem::path& file) {
    if (file.empty()) return nullptr;
    auto found = textures_.find(file.string());
    if (found == textures_.end())
        found = textures_.emplace(file.string(), GlTexture::FromSurface(TakeDecoded(file).get())).first;
    return found->second ? &found->second : nullptr;
}

const GlTexture* SpriteCache::Asset(std::string_view assetPath) {
    const std::string key(assetPath);
    auto found = assetFiles_.find(key);
    if (found == assetFiles_.end()) {
        const auto file = Resources::Locate(assetPath, ".png");
        if (!file) Log::Error("texture \"" + key + "\": no such image (expected " + key + ".png); drawing without it");
        // A missing asset is kept as an empty path, which File answers with null.
        found = assetFiles_.emplace(key, file.value_or(std::filesystem::path())).first;
    }
    return File(found->second);
}

const GlTexture* SpriteCache::Of(const Sprite& sprite) { return sprite.IsEmpty() ? nullptr : File(sprite.file); }

}  // namespace engine
