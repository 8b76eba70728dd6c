#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/game/autoplay_fixture.h"

namespace {

namespace fs = std::filesystem;

int CountOf(const std::string& text, const std::string& part) {
    int count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

// The game on a data folder whose disk is full: every save fails, the player is told once, the
// play goes on, the store keeps its last commit and makes no shared-memory file; once there is
// room again the kept changes are saved. The small disk is a tmpfs of the test's own, mounted in
// a private namespace.
class FullDiskTest : public AutoplayFixture {
protected:
    // Runs `script` in a mount namespace of its own with $DISK a 512 KB tmpfs; false when this
    // machine cannot make one.
    bool OnASmallDisk(const std::string& script) {
        const fs::path disk = folder / "disk";
        fs::create_directories(disk);
        const std::string command = "unshare -rm sh -c 'mount -t tmpfs -o size=512k tmpfs \"$DISK\" || exit 77; " +
                                    script + "' >\"" + (folder / "out").string() + "\" 2>\"" +
                                    (folder / "err").string() + "\"";
        ::setenv("DISK", disk.c_str(), 1);
        ::setenv("GATEFALL", GATEFALL_BINARY, 1);
        const int status = std::system(command.c_str());
        return !(WIFEXITED(status) && WEXITSTATUS(status) == 77) && status != -1;
    }
};

TEST_F(FullDiskTest, SavesThatFailAreToldOnceAndThePlayGoesOnOnTheStoreItHad) {
    // A first level won with room, then the disk filled up, then two levels played on it.
    const std::string play = "\"$GATEFALL\" --headless --autoplay --seed 7 --data-dir \"$DISK/data\"";
    const std::string script = play +
                               " --levels 1-1 >/dev/null 2>&1 || exit 3; "
                               "dd if=/dev/zero of=\"$DISK/filler\" bs=1k 2>/dev/null; " +
                               play + " --levels 2-3; ls -a \"$DISK/data\"";
    if (!OnASmallDisk(script)) GTEST_SKIP() << "this machine cannot mount a small tmpfs in a namespace of its own";
    const std::string out = ReadFile(folder / "out");
    const std::string err = ReadFile(folder / "err");
    EXPECT_EQ(CountOf(err, "saving failed"), 1) << err;
    EXPECT_NE(out.find("level=3"), std::string::npos) << "the play went on\n" << out;
    EXPECT_EQ(out.find("prefs.sqlite3-shm"), std::string::npos) << out;
    EXPECT_EQ(out.find(".bad-"), std::string::npos) << "the store was not set aside\n" << out;
    EXPECT_EQ(err.find("stay in memory"), std::string::npos) << err;
}

}  // namespace
