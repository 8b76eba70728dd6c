#pragma once
#include <cstdint>
#include <optional>

namespace app {

// What the game needs before its first scene in a headless process: the preference store of
// the data folder, the encryption settings, the reminders, the component types and the seed.
// False, after printing why to stderr, when the encryption settings cannot be loaded.
bool StartUpGame(std::optional<std::uint32_t> seed);

}  // namespace app
