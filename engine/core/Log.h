#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace engine {

// The engine's log. The switch silences info and warnings (the shipped game runs
// with it off); errors always go out, so a broken asset is never invisible.
namespace Log {
enum class Level { Info, Warning, Error };

void SetEnabled(bool enabled);
bool Enabled();

void Info(std::string_view message);
void Warning(std::string_view message);
void Error(std::string_view message);

// Receives every line that is let through; tests capture with it. Null restores stderr.
using Sink = std::function<void(Level, std::string_view)>;
void SetSink(Sink sink);
}  // namespace Log

}  // namespace engine
