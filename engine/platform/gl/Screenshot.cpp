/*
 * Reads the back buffer, turns it the right way up, makes it opaque and writes it as a PNG.
 */
#include "engine/platform/gl/Screenshot.h"

#include <cstring>
#include <vector>

#include <SDL.h>
#include <SDL_image.h>
#include "engine/platform/gl/Gl.h"

#include "engine/core/Log.h"

namespace engine {

bool SaveScreenshot(const std::filesystem::path& file) {
    SDL_Window* window = SDL_GL_GetCurrentWindow();
    if (!window) {
        Log::Error("screenshot " + file.string() + ": no OpenGL window is open");
        return false;
    }
    int width = 0, height = 0;
    // Asks for the size in pixels, which on a high-density display can be larger than the window's
    // size.
    SDL_GL_GetDrawableSize(window, &width, &height);
    const auto rowBytes = static_cast<std::size_t>(width) * 4;
    std::vector<unsigned char> pixels(rowBytes * static_cast<std::size_t>(height));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // The finished frame is in the back buffer until the swap; after that its contents are
    // undefined.
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());

    // OpenGL counts rows from the bottom, images from the top.
    std::vector<unsigned char> flipped(pixels.size());
    for (int y = 0; y < height; ++y)
        std::memcpy(&flipped[static_cast<std::size_t>(y) * rowBytes],
                    &pixels[static_cast<std::size_t>(height - 1 - y) * rowBytes], rowBytes);
    // Blending can leave any alpha in the buffer, which would make parts of the PNG see-through.
    for (std::size_t i = 3; i < flipped.size(); i += 4) flipped[i] = 255;

    // The surface borrows the memory of `flipped` and does not free it, so the vector must outlive
    // the surface.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(flipped.data(), width, height, 32,
                                                              static_cast<int>(rowBytes), SDL_PIXELFORMAT_RGBA32);
    const bool saved = surface && IMG_SavePNG(surface, file.c_str()) == 0;
    if (!saved) Log::Error("screenshot " + file.string() + " cannot be written: " + IMG_GetError());
    if (surface) SDL_FreeSurface(surface);
    return saved;
}

}  // namespace engine
