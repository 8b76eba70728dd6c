/*
 * Loads PNG files through SDL_image into tightly packed RGBA bytes and compares their pixels by
 * colour, ignoring alpha. Built only when there is window support.
 */
#if defined(GATEFALL_HAS_WINDOW)
#include "tests/platform/PngImage.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <cstring>

namespace engine::testing {
namespace {

// Largest difference in a channel that still counts as the same: 40 passes, 41 does not.
constexpr int kClearlyDifferent = 40;

bool Far(glm::ivec3 a, glm::ivec3 b) {
    const glm::ivec3 d = glm::abs(a - b);
    return d.r > kClearlyDifferent || d.g > kClearlyDifferent || d.b > kClearlyDifferent;
}

}  // namespace

std::optional<PngImage> PngImage::Load(const std::filesystem::path& file) {
    SDL_Surface* loaded = IMG_Load(file.c_str());
    if (!loaded) return std::nullopt;
    // Whatever the file's format, this gives bytes in the order R, G, B, A on any machine.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return std::nullopt;
    PngImage image;
    image.width = rgba->w;
    image.height = rgba->h;
    image.rgba.resize(static_cast<std::size_t>(rgba->w) * rgba->h * 4);
    // Copied row by row, because a surface's pitch may be wider than its pixels.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(&image.rgba[static_cast<std::size_t>(y) * rgba->w * 4],
                    static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch,
                    static_cast<std::size_t>(rgba->w) * 4);
    SDL_FreeSurface(rgba);
    return image;
}

glm::ivec3 PngImage::At(int x, int y) const {
    // In a picture 10 wide, pixel (3, 2) starts at byte (2 * 10 + 3) * 4 = 92. Coordinates are not
    // checked and must lie inside the picture.
    const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2]};
}

int PngImage::RowsWithContent() const {
    int rows = 0;
    for (int y = 0; y < height; ++y) {
        const glm::ivec3 first = At(0, y);
        for (int x = 1; x < width; ++x)
            if (Far(At(x, y), first)) {
                ++rows;
                break;
            }
    }
    return rows;
}

int PngImage::DifferentPixels(const PngImage& other) const {
    // Pictures of different sizes count as wholly different.
    if (width != other.width || height != other.height) return width * height;
    int count = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) count += Far(At(x, y), other.At(x, y)) ? 1 : 0;
    return count;
}

}  // namespace engine::testing
#endif
