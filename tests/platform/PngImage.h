#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

namespace engine::testing {

// A PNG read back for checks: RGBA pixels, rows from the top.
struct PngImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    static std::optional<PngImage> Load(const std::filesystem::path& file);

    glm::ivec3 At(int x, int y) const;
    // Rows that hold something besides a smooth background: a pixel far from the row's first.
    int RowsWithContent() const;
    // Pixels that differ clearly between two pictures of the same size.
    int DifferentPixels(const PngImage& other) const;
};

}  // namespace engine::testing
