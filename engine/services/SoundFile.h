#pragma once
#include <filesystem>
#include <string>

namespace engine {

// The file of the sound "Sounds/<name>" under the assets, whichever of its formats is there; the
// bare name when none is.
std::filesystem::path SoundFile(const std::string& name);

}  // namespace engine
