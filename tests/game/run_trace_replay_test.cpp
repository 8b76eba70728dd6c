// Recorded runs played again: the bot plays fixture copies of three stages with a fixed seed, and
// the crowd count, the living humans and the ball's height must match the recorded trace in every
// frame, so a faster physics step that changes any contact, or its order, shows up at once.
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/game/autoplay_fixture.h"

namespace {

using RunTraceReplayTest = AutoplayFixture;

// The fields compared, one frame each.
struct Frame {
    long long frame = 0;
    long long crowd = 0, livingHumans = 0;
    double ballY = 0;
    bool operator==(const Frame&) const = default;
};

// The frames of a trace the program wrote.
std::vector<Frame> PlayedFrames(const std::filesystem::path& trace) {
    std::vector<Frame> frames;
    std::ifstream in(trace);
    for (std::string line; std::getline(in, line);) {
        const auto json = nlohmann::json::parse(line);
        frames.push_back({json.at("frame").get<long long>(), json.at("crowd").get<long long>(),
                          json.at("living_humans").get<long long>(), json.at("ball_y").get<double>()});
    }
    return frames;
}

// The frames of a recording: a comment line, then "frame crowd living_humans ball_y" a frame.
std::vector<Frame> RecordedFrames(const std::filesystem::path& recording) {
    std::vector<Frame> frames;
    std::ifstream in(recording);
    for (std::string line; std::getline(in, line);) {
        if (line.starts_with("#")) continue;
        std::istringstream fields(line);
        Frame f;
        fields >> f.frame >> f.crowd >> f.livingHumans >> f.ballY;
        frames.push_back(f);
    }
    return frames;
}

std::string Describe(const Frame& f) {
    std::ostringstream text;
    text.precision(9);
    text << "frame " << f.frame << ": crowd " << f.crowd << ", living " << f.livingHumans << ", ball_y " << f.ballY;
    return text.str();
}

TEST_F(RunTraceReplayTest, TheCrowdAndTheBallFollowTheirRecordedTraces) {
    // A short course, one with hazards and gate floors, and the biggest crowd.
    const struct {
        const char* stage;
        const char* levels;
    } cases[] = {{"Stage_2", "2-2"}, {"Stage_7", "7-7"}, {"Stage_13", "13-13"}};
    const std::filesystem::path fixtures = GATEFALL_FIXTURES_DIR;
    for (const auto& c : cases) {
        const auto stage = fixtures / "stages" / (std::string(c.stage) + ".json");
        const auto trace = folder / (std::string(c.stage) + ".jsonl");
        const Outcome outcome = Autoplay({"--stage", stage.string(), "--levels", c.levels, "--seed", "7", "--tries",
                                          "1", "--trace", trace.string()});
        ASSERT_EQ(outcome.exitCode, 0) << c.stage << "\n" << outcome.err;
        const auto expected = RecordedFrames(fixtures / "traces" / (std::string(c.stage) + ".txt"));
        const auto played = PlayedFrames(trace);
        ASSERT_FALSE(expected.empty()) << c.stage;
        EXPECT_EQ(played.size(), expected.size()) << c.stage;
        for (std::size_t i = 0; i < std::min(played.size(), expected.size()); ++i)
            ASSERT_EQ(played[i], expected[i])
                << c.stage << " played " << Describe(played[i]) << ", recorded " << Describe(expected[i]);
    }
}

}  // namespace
