#pragma once
#include <filesystem>

namespace engine {

// Saves the frame just drawn in the current OpenGL window (before it is shown) as a PNG.
// False, with the reason logged, when there is no window or the file cannot be written.
bool SaveScreenshot(const std::filesystem::path& file);

}  // namespace engine
