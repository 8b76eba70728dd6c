#pragma once
#include <cstdint>
#include <optional>

namespace app {

// What the game needs before its first scene in a headless process: the preference store of
// the data folder, the encryption settings, the reminders, the component types and the seed.
// With `newProfile` the old store is set aside first. Anything but Ready has printed why to
// stderr: another copy of the game holds the store, or the encryption settings cannot be
// loaded or do not open it.
enum class StartUp { Ready, Refused, ProfileInUse };
StartUp StartUpGame(std::optional<std::uint32_t> seed, bool newProfile);

}  // namespace app
