#include "engine/prefs/PreferenceFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <ctime>
#include <system_error>

#include "engine/core/Log.h"

namespace engine::PreferenceFile {
namespace {
namespace fs = std::filesystem;

constexpr const char* kMemory = ":memory:";
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS entries(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value)";
// A database may live in several files (WAL, shared memory, rollback journal); they move together.
constexpr std::array<std::string_view, 4> kCompanionSuffixes = {"", "-wal", "-shm", "-journal"};

enum class Verdict { Usable, Damaged, HeldByAnother, Unavailable };

struct Inspection {
    Verdict verdict;
    std::string problem;
};

const Inspection kUsable{Verdict::Usable, {}};

// Not a database, or a corrupt one, is damaged; a lock is another process's; anything else (no
// access, no room) is not the file's fault.
Inspection Failure(sqlite3* db) {
    switch (sqlite3_errcode(db)) {
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT: return {Verdict::Damaged, sqlite3_errmsg(db)};
        case SQLITE_BUSY:
        case SQLITE_LOCKED: return {Verdict::HeldByAnother, sqlite3_errmsg(db)};
        default: return {Verdict::Unavailable, sqlite3_errmsg(db)};
    }
}

bool Exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

// Runs a query and puts the first column of its first row, if any, into `text`.
Inspection QueryText(sqlite3* db, const char* sql, std::string& text) {
    Sqlite::Statement statement = Sqlite::Prepare(db, sql);
    if (!statement) return Failure(db);
    const int step = sqlite3_step(statement.get());
    if (step == SQLITE_ROW) text = Sqlite::ColumnText(statement.get(), 0);
    return step == SQLITE_ROW || step == SQLITE_DONE ? kUsable : Failure(db);
}

// Our form: no tables yet (a new file), or a table `entries` with our columns, keyed by `key`.
Inspection CheckSchema(sqlite3* db) {
    std::string tables;
    if (auto failed = QueryText(db, "SELECT count(*) FROM sqlite_schema WHERE type = 'table'", tables);
        failed.verdict != Verdict::Usable)
        return failed;
    if (tables == "0") return kUsable;

    Sqlite::Statement columns = Sqlite::Prepare(db, "SELECT name, pk FROM pragma_table_info('entries') ORDER BY cid");
    if (!columns) return Failure(db);
    std::string found;
    bool keyed = false;
    for (int step; (step = sqlite3_step(columns.get())) != SQLITE_DONE;) {
        if (step != SQLITE_ROW) return Failure(db);
        const std::string name = Sqlite::ColumnText(columns.get(), 0);
        found += (found.empty() ? "" : ", ") + name;
        keyed = keyed || (name == "key" && sqlite3_column_int(columns.get(), 1) == 1);
    }
    if (found == "key, kind, value" && keyed) return kUsable;
    if (found.empty()) return {Verdict::Damaged, "it has no table \"entries\""};
    return {Verdict::Damaged, "its table \"entries\" has the columns (" + found +
                                  "), expected (key TEXT PRIMARY KEY, kind TEXT NOT NULL, value)"};
}

// SQLite's integrity report runs to a line per page; the start of it is enough for the log.
std::string OneLine(std::string report) {
    constexpr size_t kLongest = 160;
    std::replace(report.begin(), report.end(), '\n', ' ');
    if (report.size() > kLongest) report = report.substr(0, kLongest) + "...";
    return report;
}

Inspection Inspect(sqlite3* db) {
    std::string integrity;
    if (auto failed = QueryText(db, "PRAGMA quick_check", integrity); failed.verdict != Verdict::Usable) return failed;
    if (integrity != "ok") return {Verdict::Damaged, "it fails the integrity check: " + OneLine(integrity)};
    return CheckSchema(db);
}

// Nothing is written before the file has passed the inspection.
Inspection PrepareStore(sqlite3* db, bool inMemory) {
    sqlite3_busy_timeout(db, 2000);
    if (!inMemory) {
        // Entries are small: with 1 KB pages a commit appends a quarter of what 4 KB pages would
        // (it only takes effect on a new file). The game is the file's only user: holding its
        // lock from the very first read, the inspection, means no shared-memory file is ever
        // made beside the log, a second copy of the game learns at once that the profile is
        // taken, and every commit is cheaper. A crash still leaves every commit in the log,
        // replayed at the next open.
        if (!Exec(db, "PRAGMA page_size=1024") || !Exec(db, "PRAGMA locking_mode=EXCLUSIVE")) return Failure(db);
    }
    if (auto inspection = Inspect(db); inspection.verdict != Verdict::Usable) return inspection;
    if (!inMemory) {
        std::string journal;
        if (auto failed = QueryText(db, "PRAGMA journal_mode=WAL", journal); failed.verdict != Verdict::Usable)
            return failed;
        if (journal != "wal") return {Verdict::Unavailable, "it cannot use the WAL journal (got \"" + journal + "\")"};
        // The log is folded back where a stall is not seen (a pause, the home screen), never
        // inside a save: see SqlitePreferences::Checkpoint.
        if (!Exec(db, "PRAGMA wal_autocheckpoint=0")) return Failure(db);
    }
    // NORMAL: in WAL mode a commit survives a crash of the game; only a power cut may undo the last ones.
    if (!Exec(db, "PRAGMA synchronous=NORMAL") || !Exec(db, kCreateTable)) return Failure(db);
    return kUsable;
}

Inspection OpenStore(const std::string& name, Sqlite::Database& db) {
    sqlite3* raw = nullptr;
    const int opened = sqlite3_open_v2(name.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    db.reset(raw);
    if (!raw) return {Verdict::Unavailable, "out of memory"};
    if (opened != SQLITE_OK) return Failure(raw);
    return PrepareStore(raw, name == kMemory);
}

Opened InMemory(std::string name) {
    Sqlite::Database db;
    if (Inspection failed = OpenStore(kMemory, db); failed.verdict != Verdict::Usable) {
        Log::Error("Could not start in-memory preferences: " + failed.problem);
        db.reset();
    }
    return {std::move(db), std::move(name), {}};
}

Opened StandIn(const std::string& name, const std::string& problem) {
    Log::Error("Preferences " + name + ": " + problem +
               "; the file is left as it is and this session's preferences stay in memory");
    return InMemory(name + " (in memory)");
}

// Another process has the store: nothing stands in for it, the caller decides what to do.
Opened Held(const std::string& name, const std::string& problem) {
    return {Sqlite::Database(), name, name + " is in use by another copy of the game (" + problem + ")"};
}

std::string UtcStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[sizeof "YYYYMMDDTHHMMSSZ"];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

bool Exists(const fs::path& path) {
    std::error_code ignored;
    return fs::exists(path, ignored);
}

fs::path WithSuffix(const fs::path& file, std::string_view suffix) {
    fs::path result = file;
    result += suffix;
    return result;
}

// Never overwrites an earlier file set aside: a second one in the same second gets a number.
fs::path FreeAsideName(const fs::path& file, std::string_view label) {
    const std::string stem = "." + std::string(label) + "-" + UtcStamp();
    fs::path aside = WithSuffix(file, stem);
    for (int n = 2; Exists(aside); ++n) aside = WithSuffix(file, stem + "-" + std::to_string(n));
    return aside;
}

bool SetAside(const fs::path& file, const fs::path& aside, std::error_code& error) {
    for (std::string_view suffix : kCompanionSuffixes) {
        const fs::path from = WithSuffix(file, suffix);
        if (!suffix.empty() && !Exists(from)) continue;
        fs::rename(from, WithSuffix(aside, suffix), error);
        if (error) return false;
    }
    return true;
}

// The profile is the player's own: its folder 0700, the store and its companions 0600. SQLite
// gives the companion files the store's mode, so the store is made before SQLite opens it.
void MakePrivate(const fs::path& file) {
    std::error_code ignored;
    fs::permissions(file.parent_path(), fs::perms::owner_all, ignored);
    if (const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600); fd >= 0) ::close(fd);
    for (std::string_view suffix : kCompanionSuffixes)
        if (const fs::path companion = WithSuffix(file, suffix); Exists(companion))
            fs::permissions(companion, fs::perms::owner_read | fs::perms::owner_write, ignored);
}

// Every commit in the store file itself, the log emptied and removed: the store then moves as
// one file, and a kill between two renames cannot part a store from its last commits.
Inspection FoldLogIn(const fs::path& file) {
    Sqlite::Database db;
    sqlite3* raw = nullptr;
    const int opened = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE, nullptr);
    db.reset(raw);
    if (!raw) return {Verdict::Unavailable, "out of memory"};
    if (opened != SQLITE_OK) return Failure(raw);
    sqlite3_busy_timeout(raw, 2000);
    // Exclusive from the first read, so the fold makes no shared-memory file of its own.
    if (!Exec(raw, "PRAGMA locking_mode=EXCLUSIVE") || !Exec(raw, "PRAGMA wal_checkpoint(TRUNCATE)") ||
        !Exec(raw, "PRAGMA journal_mode=DELETE"))
        return Failure(raw);
    return kUsable;
}

Opened OpenFile(const fs::path& file) {
    const std::string name = file.string();
    std::error_code error;
    fs::create_directories(file.parent_path(), error);
    if (error) return StandIn(name, "could not create its folder: " + error.message());
    MakePrivate(file);

    Sqlite::Database db;
    Inspection inspection = OpenStore(name, db);
    if (inspection.verdict == Verdict::HeldByAnother) return Held(name, inspection.problem);
    if (inspection.verdict == Verdict::Damaged) {
        db.reset();
        const fs::path aside = FreeAsideName(file, "bad");
        if (!SetAside(file, aside, error))
            return StandIn(name, "not readable (" + inspection.problem + ") and could not be moved to " +
                                     aside.string() + ": " + error.message());
        Log::Error("Preferences " + name + ": not readable (" + inspection.problem + "); the file is kept as " +
                   aside.string() + " and the game starts with empty preferences");
        MakePrivate(file);
        inspection = OpenStore(name, db);
    }
    if (inspection.verdict == Verdict::Usable) return {std::move(db), name, {}};
    if (inspection.verdict == Verdict::HeldByAnother) return Held(name, inspection.problem);
    return StandIn(name, "could not open it: " + inspection.problem);
}
}  // namespace

std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& file, std::string_view label,
                                               std::string& error) {
    if (!Exists(file)) return std::nullopt;
    // A store another copy of the game holds stays; one too broken to fold moves as it is.
    if (const Inspection folded = FoldLogIn(file); folded.verdict == Verdict::HeldByAnother) {
        error = "another copy of the game holds it (" + folded.problem + ")";
        return std::nullopt;
    } else if (folded.verdict != Verdict::Usable) {
        Log::Warning("Preferences " + file.string() +
                     ": its log could not be folded into it before it is moved: " + folded.problem);
    }
    const fs::path aside = FreeAsideName(file, label);
    std::error_code code;
    if (!SetAside(file, aside, code)) {
        error = code.message();
        return std::nullopt;
    }
    return aside;
}

Opened Open(const std::filesystem::path& file) {
    if (file.empty()) return InMemory("in-memory preferences");
    // Absolute, so a file literally named ":memory:" is still a file.
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(file, error);
    return OpenFile(error ? file : absolute);
}

}  // namespace engine::PreferenceFile
