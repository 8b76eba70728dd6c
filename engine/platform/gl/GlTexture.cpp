/*
 * Turns an SDL surface into a mipmapped RGBA texture and passes its ownership on by move. An id of
 * 0 stands for no texture, both after a failed load and in an object moved from.
 */
#include "engine/platform/gl/GlTexture.h"

#include <utility>

#include <SDL.h>
#include "engine/platform/gl/Gl.h"

namespace engine {

GlTexture GlTexture::FromSurface(SDL_Surface* surface) {
    GlTexture texture;
    if (!surface) return texture;
    // RGBA32 names the byte order in memory, R first on any machine, which matches GL_RGBA with
    // GL_UNSIGNED_BYTE. The caller's surface is left alone; only this copy is freed below.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) return texture;
    glGenTextures(1, &texture.id_);
    glBindTexture(GL_TEXTURE_2D, texture.id_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // Rows may be padded, so the pitch is passed on in pixels. It goes back to 0 afterwards, as
    // other uploads, such as the crowd's records, count on tightly packed rows.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, rgba->pitch / 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, rgba->w, rgba->h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba->pixels);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    texture.size_ = {rgba->w, rgba->h};
    SDL_FreeSurface(rgba);
    return texture;
}

GlTexture::~GlTexture() {
    if (id_) glDeleteTextures(1, &id_);
}

GlTexture::GlTexture(GlTexture&& other) noexcept
    : id_(std::exchange(other.id_, 0)), size_(std::exchange(other.size_, glm::ivec2(0))) {}

GlTexture& GlTexture::operator=(GlTexture&& other) noexcept {
    // Without this check a self-move would delete the texture it is meant to keep.
    if (this != &other) {
        if (id_) glDeleteTextures(1, &id_);
        id_ = std::exchange(other.id_, 0);
        size_ = std::exchange(other.size_, glm::ivec2(0));
    }
    return *this;
}

}  // namespace engine
