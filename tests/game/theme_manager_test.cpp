/*
 * Checks the table that gives a range of stages its colours, first as parsed text and then as
 * applied to a world. The table tests feed JSON to ReadThemeTable and compare the themes kept with
 * the errors logged. The manager test applies one stage from each band and measures how far apart
 * the resulting colours are. Both rely on ErrorsOf, which borrows the global log sink while an
 * action runs.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/Backdrop.h"
#include "engine/scene/Material.h"
#include "engine/scene/ShaftWalls.h"
#include "game/GameComponents.h"
#include "game/controller/BlockHeat.h"
#include "game/manager/ThemeManager.h"
#include "game/manager/ThemeTable.h"
#include "tests/game/GameFixture.h"

using Vantrel::Manager::ReadThemeTable;
using Vantrel::Manager::StageTheme;
using Vantrel::Manager::ThemeForStage;

namespace {

// Replaces the global sink for the length of the action and then clears it, so a sink set earlier
// does not come back and calls must not be nested. Lines below or above Error level are dropped.
std::vector<std::string> ErrorsOf(const std::function<void()>& action) {
    std::vector<std::string> errors;
    engine::Log::SetSink([&](engine::Log::Level level, std::string_view line) {
        if (level == engine::Log::Level::Error) errors.emplace_back(line);
    });
    action();
    // The sink holds a reference to the local vector, so it has to go before the function returns.
    engine::Log::SetSink(nullptr);
    return errors;
}

}  // namespace

TEST(ThemeTableTest, EachStageTakesTheThemeOfItsBand) {
    // The bands are listed out of order on purpose: a lookup must not depend on the order in the
    // text.
    const auto themes =
        ReadThemeTable(R"({ "themes": [ { "name": "C", "firstStage": 7 }, { "name": "A", "firstStage": 1 },
                                                        { "name": "B", "firstStage": 4 } ] })",
                       "Themes.json");
    const struct {
        int stage;
        // Stage 3 is still A because B begins at 4, and 13 stays with C, the last band. Stages
        // before the first band, such as 0 and -5, fall back to A.
        const char* theme;
    } cases[] = {{1, "A"}, {3, "A"}, {4, "B"}, {6, "B"}, {7, "C"}, {13, "C"}, {0, "A"}, {-5, "A"}};
    for (const auto& c : cases) EXPECT_EQ(ThemeForStage(themes, c.stage)->name, c.theme) << c.stage;
    EXPECT_EQ(ThemeForStage({}, 3), nullptr);
}

TEST(ThemeTableTest, ABadEntryIsNamedWithItsPlaceAndLeftOut) {
    const struct {
        const char* text;
        // How many themes survive. An entry without a name is dropped whole, while a bad field
        // costs only that field: "two" as firstStage still leaves theme A in the list.
        std::size_t themes;
        const char* error;
    } cases[] = {
        {R"({ "themes": [ { "firstStage": 2 }, { "name": "B" } ] })", 1, "/themes/0"},
        {R"({ "themes": [ { "name": "A", "firstStage": "two" } ] })", 1, "/themes/0/firstStage"},
        {R"({ "themes": [ { "name": "A", "materials": { "Material/Goal": { "color": [1, 0] } } } ] })", 1,
         "/themes/0/materials/Material/Goal/color"},
        {R"({ "themes": [ { "name": "A", "materials": { "Material/Goal": 3 } } ] })", 1, "a material's look"},
        {R"({ "themes": [ { "name": "A", "set": [] } ] })", 1, "/themes/0/set"},
        {R"({ "theme": [] })", 0, "an array \"themes\""},
        {R"({ "themes": )", 0, "not valid JSON"},
    };
    for (const auto& c : cases) {
        std::vector<StageTheme> themes;
        const auto errors = ErrorsOf([&] { themes = ReadThemeTable(c.text, "Themes.json"); });
        EXPECT_EQ(themes.size(), c.themes) << c.text;
        // Must stop here on failure, since errors[0] is read next. Exactly one error also means
        // that a fault is not reported twice.
        ASSERT_EQ(errors.size(), 1u) << c.text;
        EXPECT_NE(errors[0].find("Themes.json"), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find(c.error), std::string::npos) << errors[0];
    }
}

class ThemeManagerTest : public GameFixture {
protected:
    ThemeManagerTest() { Vantrel::RegisterGameComponents(); }
};

// The shipped table: every band dresses the shaft and the course anew, and keeps a good gate
// apart from a bad one, the crowd apart from the wall behind it, the coins apart from both, and
// a block apart from the shaft however hot it is.
TEST_F(ThemeManagerTest, EveryBandDressesTheShaftAndKeepsGatesCrowdCoinsAndBlocksApart) {
    auto& object = world->CreateObject("Themes");
    auto& themes = object.AddComponent<Vantrel::Manager::ThemeManager>();
    auto& backdrop = object.AddComponent<engine::Backdrop>();
    auto& walls = object.AddComponent<engine::ShaftWalls>();
    // Both targets are set before the first Apply, which writes the colours that are read back
    // below.
    themes.backdrop = &backdrop;
    themes.shaftWalls = &walls;
    const auto& heat = object.AddComponent<Vantrel::Controller::BlockHeat>();
    // Straight-line distance in RGB; alpha plays no part.
    auto distance = [](glm::vec4 a, glm::vec4 b) { return glm::length(glm::vec3(a) - glm::vec3(b)); };
    std::vector<std::string> names;
    std::vector<glm::vec4> backdrops;
    for (int stage : {1, 4, 7, 10}) {
        SCOPED_TRACE(stage);
        std::string name;
        EXPECT_TRUE(ErrorsOf([&] { name = themes.Apply(stage); }).empty());
        names.push_back(name);
        backdrops.push_back(backdrop.color);
        // Loaded again after each Apply, so the colours compared are those of the band just
        // applied.
        const glm::vec4 good = engine::Material::Load("Material/Gate_Positive")->color;
        const glm::vec4 bad = engine::Material::Load("Material/Gate_Negative")->color;
        const glm::vec4 crowd = engine::Material::Load("Material/Human")->color;
        EXPECT_GT(distance(good, bad), 0.6f);
        EXPECT_GT(distance(crowd, backdrop.color), 0.5f);
        EXPECT_GT(distance(crowd, walls.color), 0.4f);
        EXPECT_GT(distance(engine::Material::Load("Material/Hazard")->color, backdrop.color), 0.3f);
        const glm::vec4 coin = engine::Material::Load("Material/Coin")->color;
        EXPECT_GT(distance(coin, crowd), 0.5f);
        EXPECT_GT(distance(coin, backdrop.color), 0.4f);
        // A block stands apart from the shaft cold, as an ember and red-hot.
        for (const glm::vec4 block : {engine::Material::Load("Material/Block")->color, heat.emberColor, heat.hotColor})
            EXPECT_GT(distance(block, backdrop.color), 0.3f);
    }
    // Only neighbouring bands are compared, so a look may return later but not directly after
    // itself.
    for (std::size_t i = 1; i < names.size(); ++i) {
        EXPECT_NE(names[i], names[i - 1]);
        EXPECT_GT(distance(backdrops[i], backdrops[i - 1]), 0.2f);
    }
    themes.Apply(1);  // the other tests see the first band's colours
}
