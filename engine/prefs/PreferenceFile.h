#pragma once
#include <filesystem>
#include <optional>
#include <string>

#include "engine/prefs/Sqlite.h"

namespace engine::PreferenceFile {

struct Opened {
    Sqlite::Database db;        // holds the table `entries`; null when SQLite cannot even start, or when held
    std::string name;           // for messages: the file, or what stands in for it
    std::string heldByAnother;  // why not: another process holds the file; nothing stands in for it then
};

// Opens the preference database at `file`, creating it (and its folders) when missing.
// A file that is not a readable store of ours is renamed aside to `<file>.bad-<UTC time>`
// and reported, and a fresh store takes its place. A file that cannot be used for any
// other reason (unreadable, a folder, no room) is left alone, reported, and an in-memory
// store stands in for it. A file that another process holds (a second copy of the game) is
// left alone and not opened: `heldByAnother` says so. An empty path gives an in-memory store.
Opened Open(const std::filesystem::path& file);

// Folds the store's log into it, then renames the store at `file` (and any companion file left)
// to `<file>.<label>-<UTC time>`; the new name, or nullopt when there is no store. `error` says
// why it could not be moved.
std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& file, std::string_view label,
                                               std::string& error);

}  // namespace engine::PreferenceFile
