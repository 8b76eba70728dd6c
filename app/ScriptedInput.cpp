/*
 * Reads a file of touches and plays them back by frame number. Load checks and reads the file,
 * Parse turns its lines into a map from frame to touch, and Apply looks the current frame up in
 * it. One bad line refuses the whole script, with the source and line number in the message, so a
 * script never plays in part.
 */
#include "app/ScriptedInput.h"

#include <array>
#include <fstream>
#include <sstream>
#include <string_view>

namespace app {
namespace {

struct NamedPhase {
    std::string_view name;
    engine::TouchPhase phase;
};
constexpr std::array<NamedPhase, 5> kPhases = {{
    {"began", engine::TouchPhase::Began},
    {"moved", engine::TouchPhase::Moved},
    {"stationary", engine::TouchPhase::Stationary},
    {"ended", engine::TouchPhase::Ended},
    {"canceled", engine::TouchPhase::Canceled},
}};
constexpr glm::vec2 kScreen{1080.0f, 1920.0f};

std::optional<engine::TouchPhase> PhaseNamed(std::string_view name) {
    for (const NamedPhase& named : kPhases)
        if (named.name == name) return named.phase;
    return std::nullopt;
}

// A carriage return counts as blank, since the file is read in binary and a CRLF line keeps it.
bool IsSkipped(const std::string& line) {
    const auto first = line.find_first_not_of(" \t\r");
    return first == std::string::npos || line[first] == '#';
}

}  // namespace

ScriptedInputLoad ScriptedInput::Load(const std::filesystem::path& file) {
    std::error_code code;
    // A folder reads as nothing and a device may never end: only a plain file is a script.
    const auto status = std::filesystem::status(file, code);
    // A missing file passes this check and is reported as unreadable below.
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status))
        return {std::nullopt, file.string() + ": is a folder or a device, expected a file of touches"};
    std::ifstream in(file, std::ios::binary);
    if (!in) return {std::nullopt, file.string() + ": cannot be read"};
    // Room for one byte above the limit: a full buffer means the file is too long, without reading
    // the rest of it.
    std::string text(MAX_BYTES + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(in.gcount()));
    if (text.size() > MAX_BYTES)
        return {std::nullopt, file.string() + ": holds more than " + std::to_string(MAX_BYTES) + " bytes"};
    return Parse(text, file.string());
}

ScriptedInputLoad ScriptedInput::Parse(const std::string& text, const std::string& source) {
    ScriptedInput script;
    std::istringstream lines(text);
    std::string line;
    // -1 lets frame 0 be the first. As frames must rise, each has one touch at most and no later
    // line overwrites an earlier one.
    long long previousFrame = -1;
    for (int number = 1; std::getline(lines, line); ++number) {
        const std::string where = source + ":" + std::to_string(number) + ": ";
        if (line.size() > MAX_LINE_LENGTH)
            return {std::nullopt, where + "a line may hold at most " + std::to_string(MAX_LINE_LENGTH) +
                                      " characters, got " + std::to_string(line.size())};
        if (IsSkipped(line)) continue;
        std::istringstream fields(line);
        long long frame = 0;
        std::string phaseName, rest;
        glm::vec2 position{0.0f};
        // The second read must fail: a fifth field refuses the line, so no remark may follow the
        // four values.
        if (!(fields >> frame >> phaseName >> position.x >> position.y) || (fields >> rest))
            return {std::nullopt, where + "expected \"FRAME PHASE X Y\", got \"" + line + "\""};
        const auto phase = PhaseNamed(phaseName);
        if (!phase)
            return {std::nullopt,
                    where + "PHASE must be began, moved, stationary, ended or canceled, got \"" + phaseName + "\""};
        if (frame < 0 || frame > MAX_FRAME)
            return {std::nullopt,
                    where + "FRAME must be from 0 to " + std::to_string(MAX_FRAME) + ", got " + std::to_string(frame)};
        if (frame <= previousFrame)
            return {std::nullopt, where + "frames must rise from line to line, got " + std::to_string(frame) +
                                      " after " + std::to_string(previousFrame)};
        // Both edges are on the screen, so 1080 1920 passes. Written as a negation, the test
        // refuses a NaN as well.
        if (!(position.x >= 0 && position.x <= kScreen.x && position.y >= 0 && position.y <= kScreen.y))
            return {std::nullopt, where + "X and Y must lie on the 1080x1920 screen, got " +
                                      std::to_string(position.x) + " " + std::to_string(position.y)};
        script.events_[frame] = {*phase, position};
        previousFrame = frame;
    }
    return {std::move(script), {}};
}

// A frame with no entry leaves the input untouched.
void ScriptedInput::Apply(long long frame, engine::InputState& input) const {
    if (auto found = events_.find(frame); found != events_.end())
        input.Script(found->second.phase, found->second.position);
}

}  // namespace app
