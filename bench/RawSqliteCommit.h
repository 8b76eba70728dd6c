#pragma once
#include <sqlite3.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>

namespace bench {

// One preference entry upserted and committed on its own through SQLite directly, on a file set
// up as the game's store sets up its own (page size, exclusive lock, WAL journal,
// synchronous=NORMAL): the floor under any durable preference write, the reference of
// BM_SqliteUpsertCommit.
class RawSqliteCommit {
public:
    explicit RawSqliteCommit(const std::filesystem::path& file) {
        sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        ok_ = sqlite3_exec(db_,
                           "PRAGMA page_size=1024; PRAGMA locking_mode=EXCLUSIVE; PRAGMA journal_mode=WAL;"
                           "PRAGMA synchronous=NORMAL;"
                           "CREATE TABLE entries(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value)",
                           nullptr, nullptr, nullptr) == SQLITE_OK;
        sqlite3_prepare_v2(db_, "BEGIN", -1, &begin_, nullptr);
        sqlite3_prepare_v2(db_,
                           "INSERT INTO entries(key, kind, value) VALUES(?1, ?2, ?3) "
                           "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value",
                           -1, &upsert_, nullptr);
        sqlite3_prepare_v2(db_, "COMMIT", -1, &commit_, nullptr);
    }
    ~RawSqliteCommit() {
        sqlite3_finalize(begin_);
        sqlite3_finalize(upsert_);
        sqlite3_finalize(commit_);
        sqlite3_close(db_);
    }
    RawSqliteCommit(const RawSqliteCommit&) = delete;
    RawSqliteCommit& operator=(const RawSqliteCommit&) = delete;

    bool Ok() const { return ok_; }
    const char* Error() const { return sqlite3_errmsg(db_); }

    bool Commit(std::string_view key, std::string_view value) {
        sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        sqlite3_bind_text(upsert_, 2, "string", 6, SQLITE_STATIC);
        sqlite3_bind_text(upsert_, 3, value.data(), static_cast<int>(value.size()), SQLITE_STATIC);
        return Step(begin_) && Step(upsert_) && Step(commit_);
    }

    // Seconds per commit over `count` commits of a game-shaped entry (a 44-character key, a short value).
    double SecondsPerCommit(int count) {
        constexpr std::string_view kKey = "Q1VSUkVOVF9PV05fRElTS19DT1VOVF9lbmNyeXB0ZWQ=";
        constexpr std::string_view kValues[] = {"k3T0bq8c1d9HcWm2pXyZAw==", "Zm9vYmFyYmF6cXV4MTIzNA=="};
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < count; ++i)
            if (!Commit(kKey, kValues[i % 2])) return 0;
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / count;
    }

private:
    static bool Step(sqlite3_stmt* statement) {
        const bool done = sqlite3_step(statement) == SQLITE_DONE;
        sqlite3_reset(statement);
        return done;
    }

    sqlite3* db_ = nullptr;
    sqlite3_stmt *begin_ = nullptr, *upsert_ = nullptr, *commit_ = nullptr;
    bool ok_ = false;
};

}  // namespace bench
