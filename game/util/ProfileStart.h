#pragma once
#include <optional>
#include <string>

namespace Vantrel::Util {

// The profile store of the data folder and the settings that key it, made ready for the game.
namespace ProfileStart {
// Opens prefs.sqlite3 and settings.json of the data folder and installs both. With `newProfile`
// an existing store is first set aside as prefs.sqlite3.orphaned-<UTC time>. A settings.json
// that is empty or damaged is made anew while the store holds nothing. Returns why the game
// cannot start (another copy of the game holds the store, settings that do not open the store,
// or that cannot be read beside a store with entries), naming the files and how to go on.
// `heldByAnother`, when given, tells whether that was another copy of the game holding the store.
std::optional<std::string> Open(bool newProfile, bool* heldByAnother = nullptr);
}  // namespace ProfileStart

}  // namespace Vantrel::Util
