#include "engine/ui/PngSize.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <fstream>

namespace engine {
namespace {
// The signature, then the first chunk's length and type, which must be IHDR.
constexpr std::array<unsigned char, 16> kPngStart = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n',
                                                     0,    0,   0,   13,  'I',  'H',  'D',  'R'};
constexpr std::size_t kHeaderBytes = 24;

std::uint32_t BigEndian32(const unsigned char* bytes) {
    return (std::uint32_t(bytes[0]) << 24) | (std::uint32_t(bytes[1]) << 16) | (std::uint32_t(bytes[2]) << 8) |
           std::uint32_t(bytes[3]);
}
}  // namespace

std::optional<glm::ivec2> ReadPngSize(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::array<unsigned char, kHeaderBytes> header{};
    if (!in.read(reinterpret_cast<char*>(header.data()), header.size())) return std::nullopt;
    if (std::memcmp(header.data(), kPngStart.data(), kPngStart.size()) != 0) return std::nullopt;
    const std::uint32_t width = BigEndian32(&header[16]);
    const std::uint32_t height = BigEndian32(&header[20]);
    // The format caps both at 2^31 - 1; anything larger is a damaged file.
    if (width == 0 || height == 0 || width > 0x7fffffffu || height > 0x7fffffffu) return std::nullopt;
    return glm::ivec2(static_cast<int>(width), static_cast<int>(height));
}

}  // namespace engine
