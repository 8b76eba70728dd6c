#pragma once
#include <filesystem>
#include <optional>

#include <glm/glm.hpp>

namespace engine {

// Width and height from a PNG file's header, without decoding the image; nullopt when the
// file cannot be read or is not a PNG.
std::optional<glm::ivec2> ReadPngSize(const std::filesystem::path& file);

}  // namespace engine
