/*
 * Filters messages by level, then hands them to the sink or, without one, prints them to stderr.
 */
#include "engine/core/Log.h"

#include <cstdio>

namespace engine::Log {
namespace {
bool enabled = true;
Sink sink;

void Write(Level level, std::string_view message) {
    // Comes before the sink, so a sink gets no info or warnings either while the switch is off.
    if (level != Level::Error && !enabled) return;
    if (sink) {
        sink(level, message);
        return;
    }
    // Indexed by Level's value, so keep the enum's order.
    static constexpr const char* kPrefix[] = {"", "warning: ", "error: "};
    std::fprintf(stderr, "%s%.*s\n", kPrefix[static_cast<int>(level)], static_cast<int>(message.size()),
                 message.data());
}
}  // namespace

void SetEnabled(bool value) { enabled = value; }
bool Enabled() { return enabled; }
void Info(std::string_view message) { Write(Level::Info, message); }
void Warning(std::string_view message) { Write(Level::Warning, message); }
void Error(std::string_view message) { Write(Level::Error, message); }
void SetSink(Sink value) { sink = std::move(value); }

}  // namespace engine::Log
