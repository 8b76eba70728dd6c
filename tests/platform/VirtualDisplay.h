#pragma once
#include <string>

namespace engine::testing {

// A display for window tests: an Xvfb server of 1080x1920x24 that this test process starts
// on first use (and stops at exit), so windows never pop up on a desktop; without Xvfb the
// display in $DISPLAY, else SDL's offscreen driver. The environment is set for SDL and for
// child processes. Available once a window with OpenGL 3.3 has opened on it.
class VirtualDisplay {
public:
    static VirtualDisplay& Get();

    bool Available() const { return available_; }
    // Why there is no display, for the skip message.
    const std::string& Problem() const { return problem_; }

    ~VirtualDisplay();

private:
    VirtualDisplay();

    bool available_ = false;
    std::string problem_;
    int serverPid_ = 0;
};

}  // namespace engine::testing

// Skips the test with the reason when no display can start.
#define GATEFALL_REQUIRE_DISPLAY()                                                                      \
    do {                                                                                                \
        auto& display = ::engine::testing::VirtualDisplay::Get();                                       \
        if (!display.Available()) GTEST_SKIP() << "no display for window tests: " << display.Problem(); \
    } while (false)
