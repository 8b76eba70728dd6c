#include <gtest/gtest.h>
#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

struct Outcome {
    int exitCode = -1;
    std::string out, err;
};

std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs the game's program with `arguments` and the extra environment entries, and waits for it.
Outcome RunGatefall(const std::vector<std::string>& arguments, const std::vector<std::string>& extraEnvironment = {}) {
    const std::filesystem::path folder = ::testing::TempDir();
    const auto outFile = folder / "gatefall-app-test.out", errFile = folder / "gatefall-app-test.err";

    std::vector<std::string> argStrings{GATEFALL_BINARY};
    argStrings.insert(argStrings.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (auto& a : argStrings) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> envStrings(extraEnvironment);
    for (char** e = environ; *e; ++e) envStrings.emplace_back(*e);
    std::vector<char*> envp;
    for (auto& e : envStrings) envp.push_back(e.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&files, STDERR_FILENO, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    Outcome outcome;
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&files);
    if (spawned != 0) {
        ADD_FAILURE() << "cannot start " << GATEFALL_BINARY;
        return outcome;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    outcome.out = ReadFile(outFile);
    outcome.err = ReadFile(errFile);
    return outcome;
}

const std::string kFixtureAssets = "GATEFALL_ASSETS=" GATEFALL_FIXTURES_DIR "/app";

struct AppCase {
    const char* name;
    std::vector<std::string> arguments;
    std::vector<std::string> environment;
    int exitCode;
    std::string inOut;  // text the standard output must hold
    std::string inErr;  // text the error output must hold; empty: no error output at all
};

TEST(HeadlessApp, ExitCodeTellsWhetherTheSceneRan) {
    // Every run keeps its profile in a folder of the test, never in the user's own.
    const std::string dataDir = (std::filesystem::path(::testing::TempDir()) / "gatefall-app-data").string();
    const AppCase cases[] = {
        {"the game scene", {"--headless", "--scene", "MainScene", "--frames", "30"}, {}, 0, "MainScene: 30 frames", ""},
        {"with a seed", {"--headless", "--frames", "2", "--seed", "7"}, {}, 0, "MainScene: 2 frames", ""},
        {"missing scene", {"--headless", "--scene", "NoSuchScene", "--frames", "5"}, {}, 1, "",
         "Scenes/NoSuchScene.json"},
        {"bad scene", {"--headless", "--scene", "Broken"}, {kFixtureAssets}, 1, "",
         "Broken.json: /objects/0/components/0/fieldOfView: \"fieldOfView\" must be a number, got \"wide\""},
        {"frames not a number", {"--headless", "--frames", "many"}, {}, 2, "",
         "--frames: expected a whole number of frames, 0 or more, got \"many\""},
        {"option without its value", {"--headless", "--scene"}, {}, 2, "", "--scene needs a value (NAME)"},
        {"unknown option", {"--headless", "--fast"}, {}, 2, "", "unknown option \"--fast\""},
        {"help", {"--help"}, {}, 0, "--frames N", ""},
    };
    for (const AppCase& c : cases) {
        std::vector<std::string> arguments = c.arguments;
        arguments.insert(arguments.begin(), {"--data-dir", dataDir});
        const Outcome outcome = RunGatefall(arguments, c.environment);
        EXPECT_EQ(outcome.exitCode, c.exitCode) << c.name << "\n" << outcome.err;
        EXPECT_NE(outcome.out.find(c.inOut), std::string::npos) << c.name << ": stdout was\n" << outcome.out;
        if (c.inErr.empty())
            EXPECT_EQ(outcome.err, "") << c.name;
        else
            EXPECT_NE(outcome.err.find(c.inErr), std::string::npos) << c.name << ": stderr was\n" << outcome.err;
    }
}

}  // namespace
