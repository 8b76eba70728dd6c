/*
 * Resolves a sound's name to a path by probing the disk on each call.
 */
#include "engine/services/SoundFile.h"

#include "engine/core/Paths.h"

namespace engine {
namespace {
// Tried in this order, so a .wav wins over an .ogg of the same name.
constexpr const char* kExtensions[] = {".wav", ".ogg"};
}  // namespace

std::filesystem::path SoundFile(const std::string& name) {
    const auto base = Paths::AssetsFolder() / "Sounds" / name;
    for (const char* extension : kExtensions) {
        auto file = base;
        file += extension;
        if (std::filesystem::exists(file)) return file;
    }
    return base;
}

}  // namespace engine
