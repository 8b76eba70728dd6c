/*
 * Starts the game without a window once per case and judges each run from outside, by its exit
 * code and by texts in its standard and error output. One table goes through scenes and
 * command-line options, and a second test through trace files that cannot be written. Every run is
 * given a data folder under the test's temporary folder. The pipe part of the trace test also
 * needs a second thread, because the call that runs the game returns only with the finished
 * outcome.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>
#include "tests/ProgramRun.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using Outcome = ProgramOutcome;

// The leading :: is needed: inside this namespace the plain name finds this wrapper first, which
// hides the shared three-argument function.
Outcome RunGatefall(const std::vector<std::string>& arguments, const std::vector<std::string>& extraEnvironment = {}) {
    return ::RunGatefall(arguments, ::testing::TempDir(), extraEnvironment);
}

// One "NAME=value" entry for the environment of a run. The pieces are joined as adjacent string
// literals, so the folder macro must expand to a quoted literal.
const std::string kFixtureAssets = "GATEFALL_ASSETS=" GATEFALL_FIXTURES_DIR "/app";

struct AppCase {
    const char* name;
    std::vector<std::string> arguments;
    std::vector<std::string> environment;
    int exitCode;
    std::string inOut;  // text the standard output must hold
    std::string inErr;  // text the error output must hold; empty: no error output at all
};

// Exit code 0 stands for a run or the help text, 1 for a scene that could not be loaded, and 2 for
// a command line that was refused.
TEST(HeadlessApp, ExitCodeTellsWhetherTheSceneRan) {
    // Every run keeps its profile in a folder of the test, never in the user's own.
    const std::string dataDir = (std::filesystem::path(::testing::TempDir()) / "gatefall-app-data").string();
    // The two cases about too many tries share one total of 2997 runs: level 5-5 alone may take
    // 2997 / 1 = 2997 tries, levels 1-999 only 2997 / 999 = 3, so 4 is already refused. An
    // expected text may be just a part of the message.
    const AppCase cases[] = {
        {"the game scene", {"--headless", "--scene", "MainScene", "--frames", "30"}, {}, 0, "MainScene: 30 frames", ""},
        {"with a seed", {"--headless", "--frames", "2", "--seed", "7"}, {}, 0, "MainScene: 2 frames", ""},
        {"missing scene",
         {"--headless", "--scene", "NoSuchScene", "--frames", "5"},
         {},
         1,
         "",
         "Scenes/NoSuchScene.json"},
        {"bad scene",
         {"--headless", "--scene", "Broken"},
         {kFixtureAssets},
         1,
         "",
         "Broken.json:3:66: /objects/0/components/0/fieldOfView: \"fieldOfView\" must be a finite number, got "
         "\"wide\""},
        {"frames not a number",
         {"--headless", "--frames", "many"},
         {},
         2,
         "",
         "--frames: expected a whole number of frames, 0 or more, got \"many\""},
        {"option without its value", {"--headless", "--scene"}, {}, 2, "", "--scene needs a value (NAME)"},
        {"unknown option", {"--headless", "--fast"}, {}, 2, "", "unknown option \"--fast\""},
        {"a bot's choice without the bot",
         {"--headless", "--buy", "power"},
         {},
         2,
         "",
         "--buy works only with --autoplay"},
        {"the bot's choice with scripted touches",
         {"--headless", "--input", "t.txt", "--tries", "2"},
         {},
         2,
         "",
         "--tries works only with --autoplay"},
        {"more tries than one level may take",
         {"--headless", "--autoplay", "--levels", "5-5", "--tries", "2147483647"},
         {},
         2,
         "",
         "--tries: expected at most 2997 runs a level with --levels 5-5 (2997 runs in all), got 2147483647"},
        {"more tries than every level may take",
         {"--headless", "--autoplay", "--levels", "1-999", "--tries", "4"},
         {},
         2,
         "",
         "--tries: expected at most 3 runs a level with --levels 1-999"},
        {"a screenshot without the window",
         {"--headless", "--screenshot", "x.png"},
         {},
         2,
         "",
         "--screenshot works only in the window"},
        {"frames for the autoplay",
         {"--headless", "--autoplay", "--frames", "9"},
         {},
         2,
         "",
         "--frames works only with"},
        {"help", {"--help"}, {}, 0, "--frames N", ""},
    };
    for (const AppCase& c : cases) {
        std::vector<std::string> arguments = c.arguments;
        // The folder goes in front so that each case keeps the end of the command line. Appended,
        // it would follow the bare "--scene" of the case that needs that option to come last
        // without a value.
        arguments.insert(arguments.begin(), {"--data-dir", dataDir});
        const Outcome outcome = RunGatefall(arguments, c.environment);
        EXPECT_EQ(outcome.exitCode, c.exitCode) << c.name << "\n" << outcome.err;
        // An empty inOut passes with whatever was printed, because searching for an empty text
        // succeeds at position 0.
        EXPECT_NE(outcome.out.find(c.inOut), std::string::npos) << c.name << ": stdout was\n" << outcome.out;
        // Empty needs its own branch: a search for "" would succeed on any error output, while
        // here there must be none.
        if (c.inErr.empty())
            EXPECT_EQ(outcome.err, "") << c.name;
        else
            EXPECT_NE(outcome.err.find(c.inErr), std::string::npos) << c.name << ": stderr was\n" << outcome.err;
    }
}

// A trace that cannot be written is an error naming the file, never a hang or a quiet exit 0.
TEST(HeadlessApp, ATraceThatCannotBeWrittenEndsTheRunWithItsPath) {
    const std::filesystem::path folder = std::filesystem::path(::testing::TempDir()) / "gatefall-odd-traces";
    // Leftovers of an earlier run have to go first, since mkfifo fails when its path already
    // exists.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder / "a-folder");
    const std::string pipe = (folder / "unread-pipe").string();
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    // Three ways to fail: /dev/full opens but refuses every write for lack of space, a pipe
    // without a reader would make an ordinary open for writing wait, and a folder cannot be opened
    // as a file to write.
    const struct {
        std::string file;
        std::string inErr;
    } cases[] = {
        {"/dev/full", "/dev/full: writing the trace failed"},
        {pipe, pipe + ": cannot be written: it is a pipe that nobody reads"},
        {(folder / "a-folder").string(), "a-folder: cannot be written"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const Outcome outcome = ::RunGatefall(
            {"--data-dir", (folder / "data").string(), "--headless", "--frames", "120", "--trace", c.file}, folder);
        EXPECT_EQ(outcome.exitCode, 1) << outcome.err;
        EXPECT_NE(outcome.err.find(c.inErr), std::string::npos) << outcome.err;
    }

    // A reader that reads a little and goes away: the next write fails and is reported.
    const int reader = ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    // O_NONBLOCK let the open return without waiting for a writer. It is cleared afterwards so
    // that, once the game has the pipe open, a read waits for data instead of failing at once.
    ASSERT_GE(reader, 0);
    ::fcntl(reader, F_SETFL, ::fcntl(reader, F_GETFL) & ~O_NONBLOCK);
    // The reader is open before the game starts, so the game finds a pipe that somebody reads. The
    // thread takes at most 100 bytes from its first successful read and closes the only reading
    // end, which makes later writes fail in the middle of the run.
    std::thread leaving([reader] {
        char some[100];
        // Until the game has opened the pipe, a read finds no writer and returns at once.
        while (::read(reader, some, sizeof some) <= 0) std::this_thread::yield();
        ::close(reader);
    });
    const Outcome outcome = ::RunGatefall(
        {"--data-dir", (folder / "data").string(), "--headless", "--frames", "600", "--trace", pipe}, folder);
    // A std::thread must be joined before it is destroyed, or the whole test program is
    // terminated.
    leaving.join();
    EXPECT_EQ(outcome.exitCode, 1) << outcome.err;
    EXPECT_NE(outcome.err.find(pipe + ": writing the trace failed"), std::string::npos) << outcome.err;
}

}  // namespace
