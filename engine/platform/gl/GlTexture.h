#pragma once
#include <glm/glm.hpp>

struct SDL_Surface;

namespace engine {

// A 2D RGBA texture, owned; moves, does not copy. Needs a current OpenGL context.
class GlTexture {
public:
    GlTexture() = default;
    // The surface's pixels in any format; row 0 is the image's top.
    static GlTexture FromSurface(SDL_Surface* surface);
    ~GlTexture();
    GlTexture(GlTexture&& other) noexcept;
    GlTexture& operator=(GlTexture&& other) noexcept;
    GlTexture(const GlTexture&) = delete;
    GlTexture& operator=(const GlTexture&) = delete;

    unsigned Id() const { return id_; }
    glm::ivec2 Size() const { return size_; }
    explicit operator bool() const { return id_ != 0; }

private:
    unsigned id_ = 0;
    glm::ivec2 size_{0};
};

}  // namespace engine
