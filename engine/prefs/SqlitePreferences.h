#pragma once
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/prefs/Preferences.h"
#include "engine/prefs/Sqlite.h"

namespace engine {

// A stored value; the alternatives are in the order of the kind names in the file.
using PreferenceValue = std::variant<std::string, int, float>;

// The preference store over an SQLite table `entries(key, kind, value)`. Every entry lives in
// memory, so reads never touch the file and see pending writes; Save() writes the changed
// keys in one transaction through statements prepared once. A commit only appends to the
// write-ahead log, with no sync: Checkpoint() folds the log in. A save only checkpoints
// itself when a long run without one has grown the log past kMostLogPages.
class SqlitePreferences final : public Preferences {
public:
    // `db` already holds the table (or is null: then nothing is ever saved); `name` is for messages.
    SqlitePreferences(Sqlite::Database db, std::string name);

    void SetString(std::string_view key, std::string_view value) override;
    void SetInt(std::string_view key, int value) override;
    void SetFloat(std::string_view key, float value) override;
    std::string GetString(std::string_view key, std::string_view defaultValue = "") const override;
    int GetInt(std::string_view key, int defaultValue = 0) const override;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const override;
    bool HasKey(std::string_view key) const override;
    std::vector<std::string> Keys() const override;
    void DeleteKey(std::string_view key) override;
    bool Checkpoint() override;
    int FailedSaves() const override { return failedSaves; }

    // The bound of the log between checkpoints, in pages of 1 KB.
    static constexpr int kMostLogPages = 4096;
    // Checkpoints run so far: each is the only point where the store syncs the file.
    int CheckpointCount() const { return checkpoints; }

private:
    bool Commit() override;

    // A deleted entry stays as an empty value until Save() has removed its row.
    struct Entry {
        std::optional<PreferenceValue> value;
        bool pending = false;
    };
    using Entries = std::map<std::string, Entry, std::less<>>;

    template <class T>
    T Get(std::string_view key, T defaultValue) const;
    void Set(std::string_view key, std::optional<PreferenceValue> value);
    void Load();
    bool Write(const Entries::value_type& entry);
    bool SaveFailed(std::string_view step);
    static int OnLogCommit(void* store, sqlite3*, const char*, int pages);

    Sqlite::Database db;
    std::string name;
    Sqlite::Statement begin, commit, rollback, upsert, erase;
    Entries entries;
    std::vector<Entries::iterator> pending;  // changed since the last Save(), in the order of first change
    int logPages = -1;                       // in the write-ahead log since the last checkpoint; unknown at the open
    int checkpoints = 0;
    int failedSaves = 0;  // the log reports the first only
};

}  // namespace engine
