/*
 * Keeps all preferences in the map `entries` and uses the database only to load them at the start
 * and to write changes back. Getters read the map alone. Set() changes the map and queues the
 * entry in `pending`, and Commit() writes the queue in one transaction, emptying it only once that
 * has succeeded. SQLite reports the size of its write-ahead log after a commit, and Checkpoint()
 * folds the log into the store file on request or when it has grown past kMostLogPages.
 */
#include "engine/prefs/SqlitePreferences.h"

#include <array>
#include <limits>
#include <optional>

#include "engine/core/Log.h"

namespace engine {
namespace {

// The position of `value` in the SELECT of Load(); the two must change together.
constexpr int kValueColumn = 2;
// The order is that of the alternatives in PreferenceValue: Write() indexes this with
// value.index(), and Decode() and Bind() switch on the same numbers. The names are stored in the
// file, so after renaming one, Load() would ignore the rows already saved under it.
constexpr std::array<std::string_view, 3> kKindNames = {"string", "int", "float"};
constexpr std::array<std::string_view, 3> kKindExpectations = {"a text", "a whole number in the int range", "a number"};
// Indexed by sqlite3_column_type.
constexpr std::array<std::string_view, 6> kStorageNames = {"?", "whole number", "real number", "text", "blob", "null"};

std::optional<size_t> KindIndex(std::string_view kind) {
    for (size_t i = 0; i < kKindNames.size(); ++i)
        if (kKindNames[i] == kind) return i;
    return std::nullopt;
}

// The value column of `row` as an entry of the kind at `kind`, when it is one.
std::optional<PreferenceValue> Decode(size_t kind, sqlite3_stmt* row) {
    const int storage = sqlite3_column_type(row, kValueColumn);
    switch (kind) {
        case 0:
            if (storage == SQLITE_TEXT) return Sqlite::ColumnText(row, kValueColumn);
            break;
        case 1:
            if (storage == SQLITE_INTEGER) {
                const sqlite3_int64 whole = sqlite3_column_int64(row, kValueColumn);
                // SQLite integers have 64 bits: 3000000000 is above the int maximum of 2147483647,
                // so it is refused here rather than cut to a wrong number.
                if (whole >= std::numeric_limits<int>::min() && whole <= std::numeric_limits<int>::max())
                    return static_cast<int>(whole);
            }
            break;
        case 2:
            // SQLite stores a NaN as NULL.
            if (storage == SQLITE_NULL) return std::numeric_limits<float>::quiet_NaN();
            // A whole number is accepted as well, so a float row holding the integer 3 reads as
            // 3.0.
            if (storage == SQLITE_FLOAT || storage == SQLITE_INTEGER)
                return static_cast<float>(sqlite3_column_double(row, kValueColumn));
            break;
    }
    return std::nullopt;
}

void Bind(sqlite3_stmt* statement, int index, const PreferenceValue& value) {
    switch (value.index()) {
        case 0: Sqlite::BindText(statement, index, std::get<std::string>(value)); break;
        case 1: sqlite3_bind_int(statement, index, std::get<int>(value)); break;
        // Widening a float to a double is exact, so the narrowing in Decode() gives back the same
        // float.
        case 2: sqlite3_bind_double(statement, index, std::get<float>(value)); break;
    }
}

}  // namespace

SqlitePreferences::SqlitePreferences(Sqlite::Database database, std::string storeName)
    : db(std::move(database)), name(std::move(storeName)) {
    // Without a database the store still works from the map, but the statements stay null and
    // Commit() refuses to save.
    if (!db) return;
    begin = Sqlite::Prepare(db.get(), "BEGIN");
    commit = Sqlite::Prepare(db.get(), "COMMIT");
    rollback = Sqlite::Prepare(db.get(), "ROLLBACK");
    // The kind is replaced along with the value, so a key that goes from int to string keeps a
    // single row whose kind matches its value.
    upsert = Sqlite::Prepare(db.get(),
                             "INSERT INTO entries(key, kind, value) VALUES(?1, ?2, ?3) "
                             "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value");
    erase = Sqlite::Prepare(db.get(), "DELETE FROM entries WHERE key = ?1");
    if (!begin || !commit || !rollback || !upsert || !erase)
        Log::Error("Preferences " + name + ": cannot prepare saving: " + sqlite3_errmsg(db.get()) +
                   "; changes will not be saved");
    // SQLite keeps one such hook per connection, and setting wal_autocheckpoint later would
    // replace it. The hook holds `this`, so the object must stay at its address while the database
    // is open.
    sqlite3_wal_hook(db.get(), OnLogCommit, this);
    Load();
}

int SqlitePreferences::OnLogCommit(void* store, sqlite3*, const char*, int pages) {
    static_cast<SqlitePreferences*>(store)->logPages = pages;
    // Any other result would make the COMMIT statement report an error although the transaction is
    // already in the log.
    return SQLITE_OK;
}

bool SqlitePreferences::Checkpoint() {
    if (!db) return true;
    // Commit() may itself have checkpointed a long log; logPages is 0 then, and the next line
    // returns without folding twice.
    if (!Commit()) return false;
    if (logPages == 0) return true;  // unknown (-1) at the open: a crash may have left commits in the log
    // TRUNCATE: the log file is left empty, so the store at rest takes only its own pages.
    if (sqlite3_wal_checkpoint_v2(db.get(), nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr) != SQLITE_OK) {
        Log::Error("Preferences " + name + ": folding the log into the store failed: " + sqlite3_errmsg(db.get()) +
                   "; the log keeps every save and the next pause tries again");
        return false;
    }
    ++checkpoints;
    // The hook runs only on commits, so the count is reset by hand; another Checkpoint() with no
    // commit in between then has nothing to do.
    logPages = 0;
    return true;
}

// A row we cannot read is reported and skipped; it stays in the file until its key is written.
void SqlitePreferences::Load() {
    Sqlite::Statement rows = Sqlite::Prepare(db.get(), "SELECT key, kind, value FROM entries");
    if (!rows) return;
    int step;
    while ((step = sqlite3_step(rows.get())) == SQLITE_ROW) {
        std::string key = Sqlite::ColumnText(rows.get(), 0);
        const std::string kind = Sqlite::ColumnText(rows.get(), 1);
        const std::optional<size_t> index = KindIndex(kind);
        if (!index) {
            Log::Error("Preferences " + name + ": entry \"" + key + "\" has the kind \"" + kind +
                       "\", expected \"string\", \"int\" or \"float\"; it is ignored");
            continue;
        }
        if (std::optional<PreferenceValue> value = Decode(*index, rows.get())) {
            entries.emplace(std::move(key), Entry{std::move(*value)});
            continue;
        }
        Log::Error("Preferences " + name + ": entry \"" + key + "\" of kind \"" + kind + "\" holds the " +
                   std::string(kStorageNames[sqlite3_column_type(rows.get(), kValueColumn)]) + " \"" +
                   Sqlite::ColumnText(rows.get(), kValueColumn) + "\", expected " +
                   std::string(kKindExpectations[*index]) + "; it is ignored");
    }
    // The entries read before the error stay in the map.
    if (step != SQLITE_DONE) Log::Error("Preferences " + name + ": reading stopped early: " + sqlite3_errmsg(db.get()));
}

// Kinds are not converted: after SetInt("a", 3), GetFloat("a", 1.5f) returns 1.5. An entry without
// a value is a deletion waiting to be saved and gives the default too.
template <class T>
T SqlitePreferences::Get(std::string_view key, T defaultValue) const {
    const auto found = entries.find(key);
    if (found == entries.end() || !found->second.value) return defaultValue;
    const T* value = std::get_if<T>(&*found->second.value);
    return value ? *value : defaultValue;
}

std::string SqlitePreferences::GetString(std::string_view key, std::string_view defaultValue) const {
    return Get<std::string>(key, std::string(defaultValue));
}
int SqlitePreferences::GetInt(std::string_view key, int defaultValue) const { return Get(key, defaultValue); }
float SqlitePreferences::GetFloat(std::string_view key, float defaultValue) const { return Get(key, defaultValue); }

bool SqlitePreferences::HasKey(std::string_view key) const {
    const auto found = entries.find(key);
    return found != entries.end() && found->second.value;
}

// Queues each entry once, however often it changes: three SetInt calls on one key before a save
// make one write, of the last value. `pending` holds iterators into `entries`, so the container
// must be one whose inserts leave iterators valid.
void SqlitePreferences::Set(std::string_view key, std::optional<PreferenceValue> value) {
    auto found = entries.find(key);
    if (found == entries.end()) found = entries.emplace(key, Entry{}).first;
    found->second.value = std::move(value);
    if (found->second.pending) return;
    found->second.pending = true;
    pending.push_back(found);
}

void SqlitePreferences::SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }
void SqlitePreferences::SetInt(std::string_view key, int value) { Set(key, value); }
void SqlitePreferences::SetFloat(std::string_view key, float value) { Set(key, value); }
// Written even when the key is unknown here: the file may hold a row for it that could not be read.
void SqlitePreferences::DeleteKey(std::string_view key) { Set(key, std::nullopt); }

// The texts are bound in place; they stay put until the entry changes, after the statement has run.
bool SqlitePreferences::Write(const Entries::value_type& entry) {
    const std::optional<PreferenceValue>& value = entry.second.value;
    // No value means delete. A DELETE that matches no row still succeeds, so removing a key the
    // file never had is no failure.
    sqlite3_stmt* statement = value ? upsert.get() : erase.get();
    Sqlite::BindText(statement, 1, entry.first);
    if (value) {
        Sqlite::BindText(statement, 2, kKindNames[value->index()]);
        Bind(statement, 3, *value);
    }
    return Sqlite::Run(statement);
}

std::vector<std::string> SqlitePreferences::Keys() const {
    std::vector<std::string> keys;
    for (const auto& [key, entry] : entries)
        if (entry.value) keys.push_back(key);
    return keys;
}

// Said once: a nearly full disk fails saves on and off until room is made, and the game shows
// the player a banner while they fail.
bool SqlitePreferences::SaveFailed(std::string_view step) {
    // The message is taken from SQLite before the rollback below, which would replace it.
    if (failedSaves++ == 0)
        Log::Error("Preferences " + name + ": saving failed at " + std::string(step) + ": " + sqlite3_errmsg(db.get()) +
                   "; the changes are kept and every later save tries again");
    // A failed BEGIN opens no transaction, and SQLite ends one by itself on some errors, such as a
    // full disk. Where one is still open it must be closed, or the next BEGIN would fail.
    if (!sqlite3_get_autocommit(db.get())) Sqlite::Run(rollback.get());
    return false;
}

bool SqlitePreferences::Commit() {
    if (pending.empty()) return true;
    if (!upsert || !erase || !begin || !commit || !rollback) {
        if (failedSaves++ == 0) Log::Error("Preferences " + name + ": cannot save, the changes stay in memory only");
        return false;
    }
    if (!Sqlite::Run(begin.get())) return SaveFailed("the start of the transaction");
    // Flags and queue stay untouched until COMMIT succeeds, so a failure at any entry leaves the
    // whole set for the next save.
    for (Entries::iterator entry : pending)
        if (!Write(*entry)) return SaveFailed("the write of an entry");
    if (!Sqlite::Run(commit.get())) return SaveFailed("the commit");
    for (Entries::iterator entry : pending) {
        entry->second.pending = false;
        // A deleted entry had to stay in the map until now, as its key was needed for the DELETE.
        // The `pending` flag keeps an entry from being queued twice, so none is erased twice.
        if (!entry->second.value) entries.erase(entry);
    }
    // Must come before the Checkpoint() below, which calls Commit() again: the empty queue makes
    // that inner call return at once.
    pending.clear();
    // A run that never pauses still keeps the log within bounds.
    return logPages <= kMostLogPages || Checkpoint();
}

}  // namespace engine
