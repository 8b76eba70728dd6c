/*
 * Checks a preference store by what survives in its file: tests reopen it, read it through plain
 * SQLite, or kill a process that is using it. A write shows at once in the open store but reaches
 * the file only through Save(), so the usual path is write, save, close by leaving a scope, and
 * open again. An open store keeps its file locked, so it must be closed before raw SQL can read
 * it. The fixture gives each test a folder of its own and gathers error messages, which tell a
 * clean opening from one that met damage.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/World.h"
#include "engine/prefs/PreferenceFile.h"
#include "engine/prefs/Preferences.h"
#include "engine/prefs/SqlitePreferences.h"
#include "tests/KilledProcess.h"
#include "tests/engine/SyncCountingVfs.h"

namespace {
namespace fs = std::filesystem;
using engine::Preferences;

// Binary mode keeps the bytes as they are, since whole files are compared. A file that can't be
// opened reads as empty.
std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces what the file held. The temporary stream closes at the end of the statement, so the
// bytes are written before the function returns.
void WriteBytes(const fs::path& file, const std::string& bytes) { std::ofstream(file, std::ios::binary) << bytes; }

// "prefs.sqlite3.bad-" and a UTC time such as 20250131T235959Z.
bool IsAsideName(std::string_view name) {
    constexpr std::string_view prefix = "prefs.sqlite3.bad-";
    // Here d stands for any digit, while T and Z stand for themselves.
    constexpr std::string_view stamp = "ddddddddTddddddZ";
    // The exact length is checked before the loop, which indexes past the prefix. A name with
    // anything after the Z is refused.
    if (name.substr(0, prefix.size()) != prefix || name.size() != prefix.size() + stamp.size()) return false;
    for (size_t i = 0; i < stamp.size(); ++i) {
        const char c = name[prefix.size() + i];
        // isdigit is undefined for negative values, which a plain char can hold, hence the cast.
        if (stamp[i] == 'd' ? !std::isdigit(static_cast<unsigned char>(c)) : c != stamp[i]) return false;
    }
    return true;
}

// Runs SQL on a file straight through SQLite, as another program would; returns the first column of the last row.
std::string Sql(const fs::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    std::string result;
    char* error = nullptr;
    // The callback runs once per row and overwrites the result, which is how the last row wins.
    // With no rows the result stays empty, and an SQL NULL becomes the text NULL.
    sqlite3_exec(
        db, sql.c_str(),
        [](void* out, int, char** values, char**) {
            *static_cast<std::string*>(out) = values[0] ? values[0] : "NULL";
            // Anything but zero would make SQLite abort the query.
            return 0;
        },
        &result, &error);
    // The message is streamed only if the check fails, and then the pointer is not null.
    EXPECT_EQ(error, nullptr) << error;
    sqlite3_free(error);
    sqlite3_close(db);
    return result;
}

class PrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the folder's final name over the X's, so it needs a string it can change.
        std::string pattern = (fs::temp_directory_path() / "gatefall-prefs-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        file = dir / "prefs.sqlite3";
        // The sink holds a pointer to this fixture, so TearDown takes it out before the fixture
        // goes. Messages below Error level are dropped.
        engine::Log::SetSink([this](engine::Log::Level level, std::string_view message) {
            if (level == engine::Log::Level::Error) errors.emplace_back(message);
        });
    }
    void TearDown() override {
        engine::Log::SetSink(nullptr);
        fs::remove_all(dir);
    }

    std::vector<std::string> FileNames() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename().string());
        // Directory order is unspecified. Sorted, the store's own name comes before that of a copy
        // set aside, which is the same name with more after it.
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path dir;
    fs::path file;
    std::vector<std::string> errors;
};

// A getter of another kind returns its fallback and converts nothing: the string "7" read as an
// int gives -1, not 7.
TEST_F(PrefsTest, GettersReadOnlyTheirOwnKind) {
    struct Case {
        const char* kind;
        std::function<void(Preferences&)> set;
        std::string asString;
        int asInt;
        float asFloat;
    };
    const std::vector<Case> cases = {
        {"string", [](Preferences& p) { p.SetString("k", "7"); }, "7", -1, -1.5f},
        {"int", [](Preferences& p) { p.SetInt("k", 7); }, "none", 7, -1.5f},
        {"float", [](Preferences& p) { p.SetFloat("k", 0.1f); }, "none", -1, 0.1f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // Each case starts without a file, so a key left by the case before can't satisfy it.
        fs::remove(file);
        // Run twice, on the store that made the write and on one reopened from the file, so
        // pending and saved values obey the same rule.
        auto check = [&](const Preferences& prefs) {
            EXPECT_TRUE(prefs.HasKey("k"));
            EXPECT_EQ(prefs.GetString("k", "none"), c.asString);
            EXPECT_EQ(prefs.GetInt("k", -1), c.asInt);
            EXPECT_EQ(prefs.GetFloat("k", -1.5f), c.asFloat);
        };
        {
            auto prefs = Preferences::Open(file);
            c.set(*prefs);
            check(*prefs);
            EXPECT_TRUE(prefs->Save());
        }
        check(*Preferences::Open(file));
    }
    EXPECT_TRUE(errors.empty());
}

TEST_F(PrefsTest, AKeyHoldsTheKindWrittenLast) {
    {
        auto prefs = Preferences::Open(file);
        prefs->SetInt("k", 3);
        // The second write replaces the kind along with the value, so the int is gone and its
        // getter falls back to -1.
        prefs->SetString("k", "three");
        prefs->Save();
    }
    auto prefs = Preferences::Open(file);
    EXPECT_EQ(prefs->GetString("k"), "three");
    EXPECT_EQ(prefs->GetInt("k", -1), -1);
}

TEST_F(PrefsTest, UnsavedWritesAreLostOnReopen) {
    {
        auto prefs = Preferences::Open(file);
        prefs->SetString("kept", "saved");
        prefs->Save();
        prefs->SetString("kept", "changed later");
        prefs->SetInt("new", 1);
        // The store shows its own pending write, yet closing it without another Save() discards
        // that write.
        EXPECT_EQ(prefs->GetString("kept"), "changed later");
    }
    auto prefs = Preferences::Open(file);
    EXPECT_EQ(prefs->GetString("kept"), "saved");
    EXPECT_FALSE(prefs->HasKey("new"));
}

// What Save() committed outlives a killed game; a save asked for inside a batch waits for the
// outermost batch to close.
TEST_F(PrefsTest, CommitsOutliveAKilledProcessAndABatchCommitsWhenItCloses) {
    // The work runs in a process of its own, because SIGKILL ends it with no destructor run, so
    // closing the store can't be what wrote the data.
    tests::RunThenKill([this] {
        auto prefs = Preferences::Open(file);
        prefs->SetInt("saved", 1);
        prefs->Save();
        const Preferences::SaveBatch batch(*prefs);
        prefs->SetInt("batched", 1);
        prefs->Save();
        raise(SIGKILL);  // while the batch is open
    });
    EXPECT_EQ(Preferences::Open(file)->GetInt("saved"), 1);
    // The Save() inside the batch had only been noted when the kill came, so nothing of it is in
    // the file.
    EXPECT_FALSE(Preferences::Open(file)->HasKey("batched"));

    tests::RunThenKill([this] {
        auto prefs = Preferences::Open(file);
        {
            const Preferences::SaveBatch outer(*prefs);
            // Locals are destroyed in reverse order, so the inner batch closes first and must
            // leave the commit to the outer one.
            const Preferences::SaveBatch inner(*prefs);
            prefs->SetInt("batched", 1);
            prefs->Save();
            prefs->SetInt("batched", 2);
            prefs->Save();
        }
        const Preferences::SaveBatch unsaved(*prefs);
        prefs->SetInt("unsaved", 3);  // no Save() asked for: closing the batch writes nothing
    });
    auto prefs = Preferences::Open(file);
    // The commit came after both writes, so it holds the later value.
    EXPECT_EQ(prefs->GetInt("batched"), 2);
    EXPECT_FALSE(prefs->HasKey("unsaved"));
}

// Every human that dies on a hazard saves the crowd count; a physics step commits them together.
TEST_F(PrefsTest, AFixedStepsSavesCommitWhenTheStepEnds) {
    tests::RunThenKill([this] {
        // Installed inside the child, so the test process keeps its own current store.
        Preferences::Install(Preferences::Open(file));
        struct Dying : engine::Component {
            int steps = 0;
            void OnFixedStep() override {
                Preferences::Current().SetInt("count", ++steps);
                Preferences::Current().Save();
                if (steps == 2) raise(SIGKILL);  // inside the second step
            }
        };
        engine::World world;
        world.CreateObject("crowd").AddComponent<Dying>();
        // Loops until the component kills the process, so it doesn't matter how many fixed steps
        // one frame runs.
        for (;;) world.Frame(0.02f);
    });
    // The first step ended and committed 1. The second had already asked to save 2, but was killed
    // before its end.
    EXPECT_EQ(Preferences::Open(file)->GetInt("count"), 1);
}

// Another program may read the file once the game has let go of it.
TEST_F(PrefsTest, TheFileIsTheGamesAloneWhileItIsOpen) {
    auto prefs = Preferences::Open(file);
    prefs->SetInt("k", 1);
    EXPECT_TRUE(prefs->Save());
    sqlite3* other = nullptr;
    sqlite3_open(file.c_str(), &other);
    // The lock is held even while the store is idle after its save, so a mere read is refused.
    EXPECT_EQ(sqlite3_exec(other, "SELECT count(*) FROM entries", nullptr, nullptr, nullptr), SQLITE_BUSY);
    sqlite3_close(other);
    // Closing the store releases the lock, and the same file can then be read.
    prefs.reset();
    EXPECT_EQ(Sql(file, "SELECT value FROM entries WHERE key = 'k'"), "1");
}

TEST_F(PrefsTest, DeleteKeyIsPendingUntilSave) {
    Preferences::Open(file)->SetInt("k", 1);  // never saved
    {
        auto prefs = Preferences::Open(file);
        prefs->SetInt("k", 1);
        prefs->Save();
        // The deletion shows at once here, but the scope ends without a save, so the next opening
        // finds the key again.
        prefs->DeleteKey("k");
        EXPECT_FALSE(prefs->HasKey("k"));
        EXPECT_EQ(prefs->GetInt("k", -1), -1);
    }
    {
        auto prefs = Preferences::Open(file);
        EXPECT_TRUE(prefs->HasKey("k"));
        prefs->DeleteKey("k");
        prefs->Save();
    }
    EXPECT_FALSE(Preferences::Open(file)->HasKey("k"));
    // The row itself is gone, not just hidden from HasKey().
    EXPECT_EQ(Sql(file, "SELECT count(*) FROM entries"), "0");
}

TEST_F(PrefsTest, KeysAndValuesAreStoredVerbatim) {
    // Each text serves as a key and within a value. Quotes and SQL fragments would break a
    // statement built by joining strings, and % and _ are wildcards in LIKE. The last text needs
    // its length of 10 given, or it would end at the nul inside it.
    const std::vector<std::string> texts = {
        "it's", "say \"hi\"",       "x'); DROP TABLE entries; --",  "' OR 1=1 --", "%_*?", "\u30AD\u30FC\U0001F601",
        "",     "line\nbreak\ttab", std::string("nul\0inside", 10),
    };
    {
        auto prefs = Preferences::Open(file);
        for (const std::string& text : texts) prefs->SetString(text, "value of " + text);
        EXPECT_TRUE(prefs->Save());
    }
    auto prefs = Preferences::Open(file);
    for (const std::string& text : texts) EXPECT_EQ(prefs->GetString(text), "value of " + text) << text;
    prefs.reset();  // the file is the game's alone while it is open
    // One row per text: no two keys were merged, and the text that reads like DROP TABLE did
    // nothing.
    EXPECT_EQ(Sql(file, "SELECT count(*) FROM entries"), std::to_string(texts.size()));
}

// SQLite turns a NaN bound as a number into NULL, so NaN is the value most easily lost on the way
// through the file.
TEST_F(PrefsTest, FloatEdgeValuesSurviveReopen) {
    const std::vector<float> values = {std::numeric_limits<float>::max(), std::numeric_limits<float>::denorm_min(),
                                       -0.0f, std::numeric_limits<float>::infinity(),
                                       std::numeric_limits<float>::quiet_NaN()};
    {
        auto prefs = Preferences::Open(file);
        for (size_t i = 0; i < values.size(); ++i) prefs->SetFloat("f" + std::to_string(i), values[i]);
        prefs->Save();
    }
    auto prefs = Preferences::Open(file);
    for (size_t i = 0; i < values.size(); ++i) {
        // The fallback 1 is not among the values, so a lost entry can't pass for a stored one.
        const float read = prefs->GetFloat("f" + std::to_string(i), 1.0f);
        // NaN is unequal even to itself, so it needs its own check.
        if (std::isnan(values[i]))
            EXPECT_TRUE(std::isnan(read));
        else
            EXPECT_EQ(read, values[i]) << i;
    }
    EXPECT_TRUE(errors.empty());
}

TEST_F(PrefsTest, OpenCreatesTheFoldersAndAWalDatabase) {
    // Neither a nor b exists yet, so opening has to create both.
    const fs::path nested = dir / "a" / "b" / "prefs.sqlite3";
    auto prefs = Preferences::Open(nested);
    prefs->SetInt("k", 1);
    EXPECT_TRUE(prefs->Save());
    prefs.reset();
    EXPECT_TRUE(fs::exists(nested));
    // WAL mode is recorded in the database file, so a separate connection sees it too.
    EXPECT_EQ(Sql(nested, "PRAGMA journal_mode"), "wal");
    EXPECT_EQ(Sql(nested, "SELECT kind || '=' || value FROM entries WHERE key = 'k'"), "int=1");
}

// A save made inside a frame only appends to the log: no sync, no checkpoint. The log is folded
// in when the game pauses, and then takes next to nothing beside the store.
TEST_F(PrefsTest, SavesInFramesNeverSyncAndAPauseFoldsTheLogIn) {
    // Set up before the store opens, since SQLite chooses its file layer when it opens a database.
    const tests::SyncCountingVfs counting;
    Preferences::Install(Preferences::Open(file));
    struct Saving : engine::Component {
        int frames = 0;
        void OnUpdate() override {
            ++frames;
            for (int key = 0; key < 20; ++key)
                Preferences::Current().SetString("key" + std::to_string(key), std::to_string(frames * key));
            EXPECT_TRUE(Preferences::Current().Save());
        }
    };
    const fs::path wal = file.string() + "-wal";
    int framesSaved = 0;
    {
        engine::World world;
        const Saving& saver = world.CreateObject("saver").AddComponent<Saving>();
        // Counted after opening, so syncs made by the opening itself are left out.
        const int syncsBefore = tests::SyncCountingVfs::Syncs();
        for (int frame = 0; frame < 600; ++frame) world.Frame(1.0f / 60);
        EXPECT_EQ(tests::SyncCountingVfs::Syncs(), syncsBefore) << "a save inside a frame synced the file";
        EXPECT_GT(fs::file_size(wal), 64u * 1024) << "the frames' saves are in the log";
        // A log is a 32-byte header and then, for each page, a 24-byte header and the page, here
        // 1024 bytes. A limit of 100 pages, for example, would allow 100 * 1048 + 32 = 104832
        // bytes.
        EXPECT_LE(fs::file_size(wal), std::uintmax_t{engine::SqlitePreferences::kMostLogPages} * (1024 + 24) + 32);

        world.SetPaused(true);
        // The log must be folded in by the end of this one paused frame. Its syncs are expected,
        // as they no longer hold up play.
        world.Frame(1.0f / 60);
        EXPECT_GT(tests::SyncCountingVfs::Syncs(), syncsBefore);
        EXPECT_LE(fs::file_size(wal), 64u * 1024);
        // Read after the paused frame, so the count is right whether or not that frame updated the
        // component, and copied out before the world destroys it.
        framesSaved = saver.frames;
    }
    // SQLite needs no shared-memory file for a WAL database that one connection holds exclusively.
    EXPECT_FALSE(fs::exists(file.string() + "-shm")) << "the store made a shared-memory file";
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(fs::status(wal).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(fs::status(dir).permissions() & fs::perms::all, fs::perms::owner_all);
    // Lets go of the store so that the next line can open the file afresh.
    Preferences::Install(nullptr);
    EXPECT_EQ(Preferences::Open(file)->GetString("key3"), std::to_string(framesSaved * 3));
}

// A kill right after a pause's checkpoint, or during the saves that follow it, leaves a store
// that opens with every commit.
TEST_F(PrefsTest, AStoreKilledAfterAPausesCheckpointOpensWithEveryCommit) {
    for (const bool savedAfterThePause : {false, true}) {
        SCOPED_TRACE(savedAfterThePause ? "saved after the pause" : "killed at the pause");
        fs::remove(file);
        tests::RunThenKill([this, savedAfterThePause] {
            Preferences::Install(Preferences::Open(file));
            engine::World world;
            // These saves run outside any frame, and each is a commit of its own, so the log holds
            // many when the pause comes.
            for (int i = 1; i <= 300; ++i) {
                Preferences::Current().SetInt("count", i);
                Preferences::Current().Save();
            }
            world.SetPaused(true);
            world.Frame(1.0f / 60);
            // One case dies with the log just folded in, the other after a further commit has gone
            // into the log again.
            if (!savedAfterThePause) raise(SIGKILL);
            Preferences::Current().SetInt("after", 1);
            Preferences::Current().Save();
        });
        auto prefs = Preferences::Open(file);
        EXPECT_EQ(prefs->GetInt("count"), 300);
        // Without a fallback given, a missing int reads as 0, which marks the case that never
        // wrote it.
        EXPECT_EQ(prefs->GetInt("after"), savedAfterThePause ? 1 : 0);
        EXPECT_TRUE(errors.empty()) << errors.front();
    }
}

// A second copy of the game gets no store of its own in memory: it is told the file is taken.
TEST_F(PrefsTest, AStoreHeldByAnotherProcessIsNotOpened) {
    auto first = Preferences::Open(file);
    first->SetInt("k", 1);
    ASSERT_TRUE(first->Save());
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    // The child reports through its exit status, as a failed expectation here would not reach the
    // parent. _exit skips destructors, so the copy of the first store inherited by the fork is not
    // closed from here.
    if (child == 0) {
        std::string heldByAnother;
        const bool refused = !Preferences::OpenOwn(file, heldByAnother) &&
                             heldByAnother.find("in use by another copy of the game") != std::string::npos &&
                             heldByAnother.find(file.string()) != std::string::npos;
        _exit(refused ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // A child that crashed has no exit status to trust, so a normal exit is required first.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_FALSE(fs::exists(file.string() + "-shm"));
}

// The store set aside for a new profile carries its last commits in the one file, so a kill
// between moving it and its log cannot part them.
TEST_F(PrefsTest, AStoreSetAsideHoldsEveryCommitInItsOwnFile) {
    tests::RunThenKill([this] {
        auto prefs = Preferences::Open(file);
        for (int i = 1; i <= 11; ++i) {
            prefs->SetInt("level", i);
            prefs->Save();
        }
        raise(SIGKILL);  // with the store open
    });
    // If the log were missing, the commits would already be in the main file and the checks below
    // would prove nothing.
    ASSERT_TRUE(fs::exists(file.string() + "-wal")) << "the killed store left its commits in its log";
    std::string error;
    const auto aside = engine::PreferenceFile::MoveAside(file, "orphaned", error);
    ASSERT_TRUE(aside) << error;
    // No log is left beside either name, so the value 11 read below can only come from the one
    // file.
    EXPECT_FALSE(fs::exists(aside->string() + "-wal"));
    EXPECT_FALSE(fs::exists(file.string() + "-wal"));
    EXPECT_EQ(Sql(*aside, "SELECT value FROM entries WHERE key = 'level'"), "11");
}

TEST_F(PrefsTest, DamagedFileIsKeptAsideAndAnEmptyStoreStarts) {
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> make;
    };
    // The cases range from a file that is no database to sound databases with the wrong tables. A
    // table named entries is not enough: its columns and its primary key must match as well.
    const std::vector<Case> cases = {
        {"garbage bytes", [](const fs::path& f) { WriteBytes(f, std::string("not a database\0\x01\xff\xfe", 18)); }},
        {"foreign entries table",
         [](const fs::path& f) {
             Sql(f, "CREATE TABLE entries(id INTEGER, name TEXT); INSERT INTO entries VALUES(1, 'a')");
         }},
        {"entries not keyed by key",
         [](const fs::path& f) { Sql(f, "CREATE TABLE entries(key TEXT, kind TEXT NOT NULL, value)"); }},
        {"other tables only", [](const fs::path& f) { Sql(f, "CREATE TABLE scores(player TEXT, points INTEGER)"); }},
        {"corrupt pages",
         [](const fs::path& f) {
             // 300 rows of 200 characters make about 60000 bytes, enough for the pages needed
             // below.
             Sql(f,
                 "CREATE TABLE entries(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value);"
                 "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300)"
                 "INSERT INTO entries SELECT 'key' || i, 'string', printf('%.200c', 'x') FROM n");
             std::string bytes = ReadBytes(f);
             ASSERT_GT(bytes.size(), 3 * 4096u);
             // Overwrites bytes 4096 to 8191 and leaves the start of the file, where SQLite keeps
             // its header, so the file still looks like a database at first.
             bytes.replace(4096, 4096, std::string(4096, '\x5a'));
             WriteBytes(f, bytes);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the copy set aside by the case before, so the count of two files below holds for
        // this case alone.
        fs::remove_all(dir);
        fs::create_directories(dir);
        errors.clear();
        c.make(file);
        const std::string original = ReadBytes(file);

        auto prefs = Preferences::Open(file);
        // The corrupt database did hold key1, so this shows that nothing from the damaged file is
        // carried over.
        EXPECT_FALSE(prefs->HasKey("key1"));
        prefs->SetString("fresh", "start");
        EXPECT_TRUE(prefs->Save());
        // Closed before the folder is listed, so that the store's log is not counted as a third
        // file.
        prefs.reset();

        const std::vector<std::string> names = FileNames();
        ASSERT_EQ(names.size(), 2u);
        EXPECT_EQ(names[0], "prefs.sqlite3");
        ASSERT_TRUE(IsAsideName(names[1])) << names[1];
        // The copy must match byte for byte: the failed opening may not have altered the file.
        EXPECT_EQ(ReadBytes(dir / names[1]), original);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(file.string()), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find(names[1]), std::string::npos) << errors[0];

        EXPECT_EQ(Preferences::Open(file)->GetString("fresh"), "start");
        // Still the one error from before, so the new store opened without complaint.
        EXPECT_EQ(errors.size(), 1u);
    }
}

// Names of set-aside files resolve only to a second, so two in quick succession would collide and
// the second could overwrite the first.
TEST_F(PrefsTest, SecondDamagedFileInTheSameSecondKeepsTheFirst) {
    WriteBytes(file, "first bad file");
    Preferences::Open(file);
    // Overwrites the new store that the opening above left in the file's place.
    WriteBytes(file, "second bad file");
    Preferences::Open(file);
    std::vector<std::string> kept;
    for (const std::string& name : FileNames())
        if (name != "prefs.sqlite3") kept.push_back(ReadBytes(dir / name));
    // Sorted by content, because the test does not rely on how the second name is made different.
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(kept, (std::vector<std::string>{"first bad file", "second bad file"}));
}

// One row is good. The others have an unknown kind, an int of 4000000000 where the largest is
// 2147483647, and text where an int belongs. Each is reported once and treated as absent.
TEST_F(PrefsTest, UnreadableRowsAreSkippedAndTheFileKept) {
    Sql(file,
        "CREATE TABLE entries(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value);"
        "INSERT INTO entries VALUES('good', 'int', 5), ('colour', 'colour', 'red'), "
        "('huge', 'int', 4000000000), ('word', 'int', 'five')");
    {
        auto prefs = Preferences::Open(file);
        EXPECT_EQ(prefs->GetInt("good"), 5);
        for (const char* key : {"colour", "huge", "word"}) EXPECT_FALSE(prefs->HasKey(key)) << key;
        ASSERT_EQ(errors.size(), 3u);
        for (const std::string& error : errors) EXPECT_NE(error.find(file.string()), std::string::npos) << error;
        // Writing a key whose row was unreadable replaces that row.
        prefs->SetInt("word", 6);
        prefs->Save();
    }
    EXPECT_EQ(FileNames(), std::vector<std::string>{"prefs.sqlite3"});
    EXPECT_EQ(Preferences::Open(file)->GetInt("word"), 6);
    // Still four rows: word was replaced, not added, and the two other unreadable rows were left
    // in the file.
    EXPECT_EQ(Sql(file, "SELECT count(*) FROM entries"), "4");
}

TEST_F(PrefsTest, FolderInThePlaceOfTheFileIsLeftAlone) {
    // A folder with something in it, so that its loss would show.
    fs::create_directories(file / "inside");
    auto prefs = Preferences::Open(file);
    // The store still works for this run, though the file can't be opened, and the problem is
    // reported once.
    prefs->SetInt("k", 2);
    EXPECT_EQ(prefs->GetInt("k"), 2);
    EXPECT_TRUE(fs::is_directory(file / "inside"));
    EXPECT_EQ(FileNames(), std::vector<std::string>{"prefs.sqlite3"});
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(file.string()), std::string::npos) << errors[0];
}

TEST_F(PrefsTest, EmptyPathGivesAnInMemoryStore) {
    auto prefs = Preferences::Open({});
    prefs->SetString("k", "v");
    // Saving succeeds although there is no file to write to.
    EXPECT_TRUE(prefs->Save());
    EXPECT_EQ(prefs->GetString("k"), "v");
    // Each opening with an empty path starts a separate store, and nothing is shared between them.
    EXPECT_FALSE(Preferences::Open({})->HasKey("k"));
    EXPECT_TRUE(FileNames().empty());
}

TEST_F(PrefsTest, CurrentIsTheInstalledStore) {
    // There is a current store even when none has been installed, and what is written to it
    // doesn't pass to the one installed next.
    Preferences::Current().SetInt("before", 1);
    Preferences::Install(Preferences::Open(file));
    EXPECT_FALSE(Preferences::Current().HasKey("before"));
    Preferences::Current().SetInt("k", 4);
    Preferences::Current().Save();
    // Takes the file's store out again, which closes it for the reopening below. Current() then
    // answers from a store without the key.
    Preferences::Install(nullptr);
    EXPECT_FALSE(Preferences::Current().HasKey("k"));
    EXPECT_EQ(Preferences::Open(file)->GetInt("k"), 4);
}

TEST_F(PrefsTest, DefaultFileIsInTheDataFolder) {
    // The data folder is shared by the whole process, so the old one is copied here and put back
    // at the end. The check between is an EXPECT, which lets the test go on to restore it even on
    // failure.
    const fs::path previous = engine::Paths::DataFolder();
    engine::Paths::SetDataFolder(dir);
    EXPECT_EQ(Preferences::DefaultFile(), dir / "prefs.sqlite3");
    engine::Paths::SetDataFolder(previous);
}

}  // namespace
