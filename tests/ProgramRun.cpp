/*
 * Runs the game's binary as a child process for a test and reads back what it printed once it has
 * ended. Output goes to two files instead of pipes, so the child cannot block on a full pipe while
 * the parent waits.
 */
#include "tests/ProgramRun.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

extern char** environ;

// A file that cannot be opened gives an empty text, the same as an empty file.
std::string ReadWholeFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

ProgramOutcome RunGatefall(const std::vector<std::string>& arguments, const std::filesystem::path& folder,
                           const std::vector<std::string>& extraEnvironment) {
    const auto outFile = folder / "gatefall.out", errFile = folder / "gatefall.err";
    std::vector<std::string> argStrings{GATEFALL_BINARY};
    argStrings.insert(argStrings.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    // These pointers lead into argStrings, which must be complete by now: growing it later could
    // move the texts.
    for (auto& a : argStrings) argv.push_back(a.data());
    argv.push_back(nullptr);

    // The extra entries stand before the inherited ones because getenv commonly returns the first
    // match, which lets a test override a variable.
    std::vector<std::string> envStrings(extraEnvironment);
    for (char** e = environ; *e; ++e) envStrings.emplace_back(*e);
    std::vector<char*> envp;
    for (auto& e : envStrings) envp.push_back(e.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&files, STDERR_FILENO, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ProgramOutcome outcome;
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&files);
    // posix_spawn returns its error number directly; on failure the outcome keeps its exit code of
    // -1.
    if (spawned != 0) {
        ADD_FAILURE() << "cannot start " << GATEFALL_BINARY;
        return outcome;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // A death by signal is reported the way shells do it: SIGKILL, 9, gives 137.
    outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    outcome.out = ReadWholeFile(outFile);
    outcome.err = ReadWholeFile(errFile);
    return outcome;
}
