/*
 * Chooses how the game runs: in a window unless headless is asked for or no window is built in,
 * then by autoplay or scripted input, else plain headless. Bad options exit with 2.
 */
#include <cstdio>
#include <span>

#include "app/HeadlessRun.h"
#include "app/Options.h"
#include "app/WindowRun.h"
#include "app/autoplay/Autoplay.h"

int main(int argc, char** argv) {
    // Skips the program name; an argc of 0 gives an empty span, not a negative length.
    const auto parsed = app::ParseOptions(std::span<const char* const>(argv + 1, argc > 0 ? argc - 1 : 0));
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "gatefall: %s\n%s", parsed.error.c_str(), app::Usage().c_str());
        return 2;
    }
    if (parsed.options.help) {
        std::fputs(app::Usage().c_str(), stdout);
        return 0;
    }
    if (!parsed.options.headless) {
        if (app::kWindowAvailable) return app::RunWindow(parsed.options);
        std::puts("gatefall: built without the game window; running headless");
    }
    // Scripted touches play the game as the bot would, in its place.
    if (parsed.options.autoplay || parsed.options.input) return app::RunAutoplay(parsed.options);
    return app::RunHeadless(parsed.options);
}
