#pragma once
#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include <glm/glm.hpp>

#include "engine/input/Input.h"

namespace app {

struct ScriptedInputLoad;

// Touches read from a file in place of a player: one line per event, "FRAME PHASE X Y", with
// PHASE one of began, moved, stationary, ended, canceled and X, Y in pixels of the 1080x1920
// screen. Blank lines and lines starting with '#' are skipped. Between the frames named the
// pointer stands still.
class ScriptedInput {
public:
    struct Event {
        engine::TouchPhase phase;
        glm::vec2 position;
    };

    // Limits that keep a broken or hostile script from filling the memory or running for ever.
    static constexpr std::size_t MAX_BYTES = 4 << 20;
    static constexpr std::size_t MAX_LINE_LENGTH = 200;
    static constexpr long long MAX_FRAME = 60LL * 60 * 60;  // an hour of play

    static ScriptedInputLoad Load(const std::filesystem::path& file);
    // The same from text; `source` names it in errors.
    static ScriptedInputLoad Parse(const std::string& text, const std::string& source);

    // Sets the touch of `frame` (counted from 0, the first frame of the game) when the script names it.
    void Apply(long long frame, engine::InputState& input) const;
    // The last frame the script names; -1 for an empty script.
    long long LastFrame() const { return events_.empty() ? -1 : events_.rbegin()->first; }

private:
    std::map<long long, Event> events_;
};

// Either the script or a message naming the file, the line and what was expected there.
struct ScriptedInputLoad {
    std::optional<ScriptedInput> script;
    std::string error;
    explicit operator bool() const { return script.has_value(); }
};

}  // namespace app
