/*
 * Runs the game as its own process for a single headless frame and judges it by its exit code, its
 * error text and the files it leaves behind. A test usually makes a good profile with StartOnce,
 * then spoils, replaces, locks or litters the data folder and starts the game on it again. The
 * rule under test is that a store with entries is neither overwritten nor moved unless
 * --new-profile asks for it. The tests share no state beyond the data folder, so loops that damage
 * the folder wipe it before the next case.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/game/autoplay_fixture.h"

namespace {

namespace fs = std::filesystem;

// Starts of the program on a data folder whose profile and settings.json may not belong together.
class ProfileStartTest : public AutoplayFixture {
protected:
    // Declaration order matters here: settings and store are built from data, and data from the
    // inherited folder, so data has to stay first.
    fs::path data = folder / "data";
    fs::path settings = data / "settings.json";
    fs::path store = data / "prefs.sqlite3";

    // One frame makes the process end by itself, so the call returns with an exit code. The extra
    // arguments follow the fixed ones, and the environment entries have the form NAME=value.
    Outcome Start(const std::vector<std::string>& extra = {}, const std::vector<std::string>& environment = {}) {
        std::vector<std::string> arguments{"--headless", "--frames", "1", "--data-dir", data.string()};
        arguments.insert(arguments.end(), extra.begin(), extra.end());
        return RunGatefall(arguments, folder, environment);
    }

    // A first start leaves a store with the profile's entries and its settings.json.
    void StartOnce() {
        const Outcome first = Start();
        // A fatal assertion needs a function returning void, and it leaves this helper alone: the
        // calling test goes on after a failure here.
        ASSERT_EQ(first.exitCode, 0) << first.err;
        ASSERT_TRUE(fs::is_regular_file(settings));
    }

    // Finds stores that were moved away by their name prefix. The data folder has to exist,
    // because directory_iterator throws on a missing one.
    std::vector<fs::path> SetAside() const {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(data))
            if (entry.path().filename().string().starts_with("prefs.sqlite3.orphaned-")) found.push_back(entry.path());
        return found;
    }

    static bool IsSettingsFile(const fs::path& file) {
        // With exceptions turned off, malformed text gives a discarded value that is not an
        // object, so the answer is false instead of a throw.
        const auto document = nlohmann::json::parse(ReadFile(file), nullptr, false);
        return document.is_object() && document.contains("prefs_passphrase") && document.contains("prefs_salt");
    }
};

TEST_F(ProfileStartTest, SettingsThatDoNotOpenTheProfileAreRefusedWithAWayOn) {
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> spoil;
        std::vector<std::string> environment;
        const char* reason;
    };
    // The spoil functions leave the store untouched, so the next start meets a profile with
    // entries that it cannot open. The salt case spoils nothing on disk; its mismatch comes from
    // the environment of the second start.
    const Case cases[] = {
        {"settings.json deleted", [](const fs::path& file) { fs::remove(file); }, {}, "settings.json is missing"},
        {"another salt from the environment",
         [](const fs::path&) {},
         {"GATEFALL_PREFS_SALT=AnotherSaltOf20Chars"},
         "does not open the profile"},
        {"settings.json emptied",
         [](const fs::path& file) { std::ofstream(file, std::ios::trunc); },
         {},
         "must be a JSON object"},
        {"settings.json cut short",
         [](const fs::path& file) { std::ofstream(file, std::ios::trunc) << "{\"prefs_pa"; },
         {},
         "not valid JSON"},
        {"settings.json a folder",
         [](const fs::path& file) {
             // The file has to go first, as a folder cannot be made while a file holds the name.
             fs::remove(file);
             fs::create_directory(file);
         },
         {},
         "is a folder or a device"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this wipe the spoiled settings of the case before would make StartOnce fail.
        fs::remove_all(data);
        StartOnce();
        c.spoil(settings);
        // The case's environment goes to this start and not to StartOnce, so the profile was made
        // with a different salt than the one it now meets.
        const Outcome refused = Start({}, c.environment);
        EXPECT_EQ(refused.exitCode, 1);
        // A refusal has to give the reason, name both files and offer the option that leads on.
        for (const char* mention : {c.reason, "settings.json", "prefs.sqlite3", "--new-profile"})
            EXPECT_NE(refused.err.find(mention), std::string::npos) << mention << " in\n" << refused.err;
        // A refusal without --new-profile leaves the store under its own name.
        EXPECT_TRUE(SetAside().empty());
    }
}

TEST_F(ProfileStartTest, ANewProfileSetsTheOldStoreAsideAndStarts) {
    StartOnce();
    fs::remove(settings);
    // This refusal shows that the success of the next start is owed to --new-profile and not to a
    // silent repair.
    ASSERT_EQ(Start().exitCode, 1);

    const Outcome fresh = Start({"--new-profile"});
    EXPECT_EQ(fresh.exitCode, 0) << fresh.err;
    ASSERT_EQ(SetAside().size(), 1u);
    EXPECT_TRUE(IsSettingsFile(settings));
    // A plain start has to work now, which shows that the new settings and the new store belong
    // together.
    const Outcome again = Start();
    EXPECT_EQ(again.exitCode, 0) << again.err;
}

TEST_F(ProfileStartTest, DamagedSettingsBesideAnEmptyProfileAreMadeAnew) {
    fs::create_directories(data);
    // No store exists here, so there are no entries to lose and a start may replace the settings.
    // The same empty file is refused in the test above, where a store with entries lies beside it.
    // The texts stand for no JSON at all, an object without a salt, and valid JSON that is not an
    // object.
    for (const char* text : {"", "{\"prefs_passphrase\": \"x\"}", "[1, 2]"}) {
        SCOPED_TRACE(text);
        fs::remove_all(data);
        fs::create_directories(data);
        // The temporary stream closes at the end of the statement, so the text is in the file
        // before the game starts.
        std::ofstream(settings) << text;
        const Outcome started = Start();
        EXPECT_EQ(started.exitCode, 0) << started.err;
        EXPECT_NE(started.err.find("new settings are made"), std::string::npos) << started.err;
        EXPECT_TRUE(IsSettingsFile(settings));
    }
}

// A second copy of the game on the same data folder: it says so and ends, and plays no
// throwaway profile; once the first has let go, the profile starts as it was.
TEST_F(ProfileStartTest, ASecondCopyOnAHeldProfileSaysSoAndEnds) {
    StartOnce();
    sqlite3* first = nullptr;
    ASSERT_EQ(sqlite3_open(store.c_str(), &first), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(first, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE", nullptr, nullptr, nullptr),
              SQLITE_OK);
    // Asking for a new profile must not move a store away while another process holds it, so both
    // starts have to end alike.
    for (const std::vector<std::string>& extra :
         {std::vector<std::string>{}, std::vector<std::string>{"--new-profile"}}) {
        SCOPED_TRACE(extra.empty() ? "a plain start" : "a new profile");
        const Outcome second = Start(extra);
        EXPECT_EQ(second.exitCode, 1);
        for (const char* mention : {"prefs.sqlite3", "another copy of the game"})
            EXPECT_NE(second.err.find(mention), std::string::npos) << mention << " in\n" << second.err;
        EXPECT_EQ(second.err.find("stay in memory"), std::string::npos) << second.err;
        EXPECT_TRUE(SetAside().empty());
        // The holder chose exclusive locking before its first access and so needs no shared-memory
        // file. One found here would have come from the refused copy.
        EXPECT_FALSE(fs::exists(store.string() + "-shm"));
    }
    // Closing rolls back the open transaction, which wrote nothing, and releases the lock.
    sqlite3_close(first);
    const Outcome after = Start();
    EXPECT_EQ(after.exitCode, 0) << after.err;
}

TEST_F(ProfileStartTest, ASettingsLinkIsRefusedAndLeftAsItIs) {
    const struct {
        const char* name;
        bool targetExists;
    } cases[] = {{"a dangling link", false}, {"a link to good settings", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(data);
        StartOnce();
        const fs::path target = folder / "settings-elsewhere.json";
        // The target lies outside the data folder, so wiping that folder does not clear it. It is
        // removed here to make the link of the first case dangle.
        fs::remove(target);
        // The copy has to be taken before the settings are removed, and the link can be made once
        // their name is free.
        if (c.targetExists) fs::copy_file(settings, target);
        fs::remove(settings);
        fs::create_symlink(target, settings);

        const Outcome refused = Start();
        EXPECT_EQ(refused.exitCode, 1);
        EXPECT_NE(refused.err.find("settings.json: is a link"), std::string::npos) << refused.err;
        EXPECT_TRUE(fs::is_symlink(settings));
        // For the dangling link this shows that the start did not write through it and so create
        // the target.
        EXPECT_EQ(fs::exists(target), c.targetExists);
    }
}

TEST_F(ProfileStartTest, AStartRemovesTheHalfMadeSettingsOfAnInterruptedOne) {
    StartOnce();
    // Leftovers are told by exactly six characters after "settings.json.new-". A longer ending, as
    // in the first of the others, marks a file that has to stay.
    const std::vector<std::string> leftovers = {"settings.json.new-a1B2c3", "settings.json.new-ZZZZZZ"};
    const std::vector<std::string> others = {"settings.json.new-toolongname", "settings.json.bak", "notes.txt"};
    for (const std::string& name : leftovers) std::ofstream(data / name) << "{\"prefs_passphrase\": \"unused\"}";
    for (const std::string& name : others) std::ofstream(data / name) << "kept";

    const Outcome started = Start();
    EXPECT_EQ(started.exitCode, 0) << started.err;
    for (const std::string& name : leftovers) EXPECT_FALSE(fs::exists(data / name)) << name;
    for (const std::string& name : others) EXPECT_TRUE(fs::exists(data / name)) << name;
    EXPECT_TRUE(IsSettingsFile(settings));
}

TEST_F(ProfileStartTest, TheProfileAndItsRecordsAreTheOwnersOnly) {
    StartOnce();
    const Outcome played = Run({"--headless", "--autoplay", "--levels", "1-1", "--data-dir", data.string()});
    ASSERT_EQ(played.exitCode, 0) << played.err;
    // The mask keeps the nine read, write and execute bits, so a set-group-ID bit on the folder
    // would not upset the comparison.
    const auto modeOf = [](const fs::path& file) { return fs::status(file).permissions() & fs::perms::all; };
    EXPECT_EQ(modeOf(data), fs::perms::owner_all);
    // The store's write-ahead log is gone after a clean exit; it takes the store's mode.
    for (const fs::path& file : {settings, store}) {
        SCOPED_TRACE(file.string());
        ASSERT_TRUE(fs::exists(file));
        EXPECT_EQ(modeOf(file), fs::perms::owner_read | fs::perms::owner_write);
    }
}

}  // namespace
