#pragma once
#include <cstdint>
#include <optional>

namespace app {

// What the game needs before its first scene in a headless process: the preference store of
// the data folder, the encryption settings, the reminders, the component types and the seed.
// With `newProfile` the old store is set aside first. False, after printing why to stderr, when
// the encryption settings cannot be loaded or do not open the store.
bool StartUpGame(std::optional<std::uint32_t> seed, bool newProfile);

}  // namespace app
