/*
 * Starts an Xvfb child process, learns its display number through a pipe and points DISPLAY at it,
 * or falls back to what the environment offers. Opening a small window then decides whether tests
 * can run, and the destructor ends the child.
 */
#if defined(GATEFALL_HAS_WINDOW)
#include "tests/platform/VirtualDisplay.h"

#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "engine/platform/sdl/SdlWindow.h"

namespace engine::testing {
namespace {

// Limits the wait for each byte, not the whole start.
constexpr int kStartTimeoutMs = 10000;

}  // namespace

VirtualDisplay& VirtualDisplay::Get() {
    static VirtualDisplay display;
    return display;
}

VirtualDisplay::VirtualDisplay() {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) {
        problem_ = "no pipe to hear from Xvfb";
        return;
    }
    const pid_t pid = fork();
    if (pid == 0) {
        prctl(PR_SET_PDEATHSIG, SIGTERM);  // the server goes with the test process, however it ends
        close(pipeFds[0]);
        const std::string fd = std::to_string(pipeFds[1]);
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1080x1920x24", "-nolisten", "tcp", "-noreset",
               static_cast<char*>(nullptr));
        // Reached when execlp fails; _exit keeps the child from running the parent's exit
        // handlers.
        _exit(127);
    }
    // With the parent's write end closed, a child that dies gives end of file at once instead of
    // the full timeout.
    close(pipeFds[1]);
    std::string number;
    if (pid > 0) {
        serverPid_ = pid;
        pollfd wait{pipeFds[0], POLLIN, 0};
        char c = 0;
        while (poll(&wait, 1, kStartTimeoutMs) > 0 && read(pipeFds[0], &c, 1) == 1 && c != '\n') number += c;
    }
    close(pipeFds[0]);
    if (!number.empty()) {
        // Xvfb answering "5" and a newline gives ":5".
        setenv("DISPLAY", (":" + number).c_str(), 1);
    } else {
        if (serverPid_ > 0) {
            kill(serverPid_, SIGTERM);
            waitpid(serverPid_, nullptr, 0);
            serverPid_ = 0;
        }
        // Without Xvfb or a desktop, SDL can still draw offscreen through EGL.
        if (const char* existing = std::getenv("DISPLAY"); !existing || !*existing)
            setenv("SDL_VIDEODRIVER", "offscreen", 0);
    }
    std::string error;
    // The window is a temporary and closes again here.
    available_ = SdlWindow::Open({"Gatefall", {90, 160}, true}, error) != nullptr;
    if (!available_) problem_ = "Xvfb (package xvfb) did not start and no other display works: " + error;
}

VirtualDisplay::~VirtualDisplay() {
    if (serverPid_ <= 0) return;
    kill(serverPid_, SIGTERM);
    waitpid(serverPid_, nullptr, 0);
}

}  // namespace engine::testing
#endif
