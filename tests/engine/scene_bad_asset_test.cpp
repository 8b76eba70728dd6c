/*
 * Feeds broken prefab and scene files to the loader and checks that the logged error names the
 * file, the place and what was expected, and that the world still works afterwards. Each test
 * writes its file into a temporary assets folder, calls UseTempAssets, and only then loads and
 * searches the captured log. A prefab that cannot be read as an object gives null, while a
 * readable one loads with defaults in place of its wrong parts. A scene is stricter: a single
 * wrong field makes the whole load fail.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/World.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneLoading.h"
#include "tests/engine/scene_fixture.h"

namespace engine {
namespace {

using testing_probe::Probe;

// One broken prefab and its expected outcome. The mentions are searched for as separate
// substrings, so their order and the wording between them are free.
struct BadAsset {
    const char* name;
    std::optional<std::string> text;    // written to Prefabs/Bad.json; none: no file at all
    std::vector<std::string> mentions;  // every one must appear in the error text
    bool yieldsObject;                  // a readable tree still loads, with defaults for what was wrong
};

const BadAsset kBadPrefabs[] = {
    {"missing file", std::nullopt, {"Prefabs/Bad", "no such file", "Prefabs/Bad.json"}, false},
    {"empty file", "", {"Bad.json:1:", "not valid JSON"}, false},
    {"broken JSON",
     "{\n  \"name\": \"Gate\",\n  \"components\": [ }\n}",
     {"Bad.json:3:", "line 3, column 19", "expected"},
     false},
    {"number beyond a double",
     "{\n\"components\": [{\"type\": \"Probe\", \"speed\": 1e400}]}",
     {"Bad.json:2:", "number overflow", "1e400"},
     false},
    {"not an object", "[1, 2]", {"Bad.json", "expected an object", "got [1,2]"}, false},
    {"unknown component type",
     R"({"name": "Gate", "components": [{"type": "Probe"}, {"type": "Sparkle"}]})",
     {"Bad.json", "/components/1", "unknown component type \"Sparkle\""},
     true},
    {"component without a type",
     R"({"components": [{"label": "x"}]})",
     {"Bad.json", "/components/0", "\"type\""},
     true},
    {"wrong field type",
     R"({"components": [{"type": "Probe", "speed": "fast"}]})",
     {"Bad.json", "/components/0/speed", "\"speed\" must be a finite number", "got \"fast\""},
     true},
    {"number beyond a float",
     R"({"components": [{"type": "Probe", "speed": 1e39}]})",
     {"Bad.json", "/components/0/speed", "must be a finite number", "got 1e+39"},
     true},
    {"whole number beyond 32 bits",
     R"({"components": [{"type": "Probe", "count": 99999999999}]})",
     {"Bad.json", "/components/0/count", "from -2147483648 to 2147483647", "got 99999999999"},
     true},
    {"whole number beyond 64 bits",
     R"({"id": 18446744073709551615})",
     {"Bad.json", "/id", "got 18446744073709551615"},
     true},
    {"position beyond a float", R"({"position": [0, 1e308, 0]})", {"Bad.json", "/position", "3 finite numbers"}, true},
    {"prefab path longer than a file name",
     R"({"children": [{"prefab": "Prefabs/)" + std::string(300, 'x') + R"("}]})",
     {"Bad.json", "/children/0/prefab", "could not be loaded"},
     true},
    {"prefab path leaving the assets folder",
     R"({"children": [{"prefab": "Prefabs/../../Good"}]})",
     {"must be a path inside the assets folder", "/children/0/prefab", "could not be loaded"},
     true},
    {"whole number expected",
     R"({"components": [{"type": "Probe", "count": 2.5}]})",
     {"Bad.json", "/components/0/count", "must be a whole number", "got 2.5"},
     true},
    {"unknown field",
     R"({"components": [{"type": "Probe", "colour": 1}]})",
     {"Bad.json", "/components/0/colour", "Probe has no field \"colour\""},
     true},
    {"short vector",
     R"({"position": [1, 2]})",
     {"Bad.json", "/position", "an array of 3 finite numbers", "got [1,2]"},
     true},
    {"wrong type deep in a child",
     R"({"children": [{"children": [{"active": "yes"}]}]})",
     {"Bad.json", "/children/0/children/0/active", "must be true or false", "got \"yes\""},
     true},
    {"reference to no id",
     R"({"id": 1, "components": [{"type": "Probe", "target": 99}]})",
     {"Bad.json", "/components/0/target", "the id of an object or component in this file", "got 99"},
     true},
    {"reference to the wrong kind of component",
     R"({"id": 1, "children": [{"id": 2}], "components": [{"type": "Probe", "peer": 2}]})",
     {"Bad.json", "/components/0/peer", "of the right type", "got 2"},
     true},
    {"id used twice",
     R"({"id": 1, "components": [{"type": "Probe", "id": 1}]})",
     {"Bad.json", "/components/0/id", "id 1 is used twice"},
     true},
    {"unknown key of an object", R"({"nmae": "Gate"})", {"Bad.json", "/nmae", "unknown key \"nmae\""}, true},
    {"prefab that contains itself",
     R"({"children": [{"prefab": "Prefabs/Bad"}]})",
     {"Prefabs/Bad", "contains itself"},
     true},
    {"prefab of a missing prefab",
     R"({"children": [{"prefab": "Prefabs/Nowhere"}]})",
     {"Prefabs/Nowhere", "/children/0/prefab", "could not be loaded"},
     true},
};

class BadAssetTest : public testing_probe::SceneTest {
protected:
    // Written before any test body runs, because ExpectWorldStillUsable loads this prefab after
    // every failure.
    BadAssetTest() { WriteAsset("Prefabs/Good.json", R"({"name": "Good", "components": [{"type": "Probe"}]})"); }

    // What shows the world is still fine: a good prefab loads, objects are made, frames run.
    static void ExpectWorldStillUsable(World& w, const char* caseName) {
        SceneObject* good = Instantiate("Prefabs/Good");
        // A fatal assertion leaves only this helper, not the calling test. It keeps the null
        // pointer from being used below, and a loop over cases carries on with the next one.
        ASSERT_NE(good, nullptr) << caseName;
        w.CreateObject("plain").AddComponent<Probe>();
        w.Frame(1.0f / 60);
        // Instantiate was given no world, so one update after one frame of w also shows that the
        // prefab was created in w.
        EXPECT_EQ(good->GetComponent<Probe>()->updates, 1) << caseName;
    }
};

TEST_F(BadAssetTest, ErrorNamesTheFileThePlaceAndWhatWasExpected) {
    for (const BadAsset& c : kBadPrefabs) {
        // A new world for each case, so that objects left by one broken prefab cannot influence
        // the next.
        World caseWorld;
        // The case without text needs the file to be absent, whatever an earlier case wrote.
        // Removing a file that does not exist is not an error.
        std::filesystem::remove(TempAssets() / "Prefabs/Bad.json");
        if (c.text) WriteAsset("Prefabs/Bad.json", *c.text);
        UseTempAssets();
        testing_probe::LogCapture log;

        SceneObject* loaded = Instantiate("Prefabs/Bad");
        EXPECT_EQ(loaded != nullptr, c.yieldsObject) << c.name;
        // Taken before the usability check, so the mentions are looked for only in what loading
        // the bad prefab logged.
        const std::string errors = log.AllErrors();
        for (const std::string& mention : c.mentions)
            EXPECT_NE(errors.find(mention), std::string::npos) << c.name << ": no \"" << mention << "\" in\n" << errors;
        ExpectWorldStillUsable(caseWorld, c.name);
    }
}

TEST_F(BadAssetTest, WrongFieldKeepsItsDefaultAndTheRestLoads) {
    testing_probe::LogCapture log;
    WriteAsset("Prefabs/Mixed.json",
               R"({"name": "Mixed", "components": [{"type": "Probe", "speed": "fast", "count": 4, "label": "ok"}]})");
    UseTempAssets();
    SceneObject* mixed = Instantiate("Prefabs/Mixed");
    ASSERT_NE(mixed, nullptr);
    const Probe& probe = *mixed->GetComponent<Probe>();
    EXPECT_EQ(probe.speed, 0.0f);
    // The count comes after the rejected speed in the same component, so reading goes on past a
    // wrong field.
    EXPECT_EQ(probe.count, 4);
    EXPECT_EQ(probe.label, "ok");
    // One mistake gives exactly one error, with no follow-up messages about the same component.
    EXPECT_EQ(log.errors.size(), 1u) << log.AllErrors();
}

// Printing or walking such a file would recurse once per level: it is refused before either.
TEST_F(BadAssetTest, ValuesNestedTooDeepAreRefused) {
    constexpr int kLevels = 100000;
    // The first pattern nests objects through children, the second through the value of a field.
    // The limit therefore has to hold for any JSON value, not just for the object tree.
    const std::pair<std::string, std::string> nestings[] = {{R"({"children": [)", "]}"},
                                                            {R"({"components": [{"type": "Probe", "speed": )", "}]}"}};
    for (const auto& [open, close] : nestings) {
        testing_probe::LogCapture log;
        std::string text;
        for (int i = 0; i < kLevels; ++i) text += open;
        text += "{}";
        for (int i = 0; i < kLevels; ++i) text += close;
        WriteAsset("Prefabs/Deep.json", text);
        UseTempAssets();
        // Both rounds use the same path, so the cache is emptied to make the second round read its
        // own text.
        Resources::ClearCache();

        EXPECT_EQ(Instantiate("Prefabs/Deep"), nullptr) << open;
        EXPECT_NE(log.AllErrors().find("Deep.json: not valid JSON: values nest deeper than 256 levels"),
                  std::string::npos)
            << log.AllErrors();
        ExpectWorldStillUsable(world, "deep tree");
    }
}

TEST_F(BadAssetTest, TreeNestedTooDeepIsCutWithAnError) {
    testing_probe::LogCapture log;
    std::string text;
    // 120 repeats give 120 objects, 120 arrays and the innermost object, 241 nested values in all.
    // That stays under the JSON limit of 256 while its 121 objects exceed the limit of 100, so the
    // file parses and the tree is cut.
    constexpr int kLevels = 120;
    for (int i = 0; i < kLevels; ++i) text += R"({"children": [)";
    text += "{}";
    for (int i = 0; i < kLevels; ++i) text += "]}";
    WriteAsset("Prefabs/Deep.json", text);
    UseTempAssets();

    SceneObject* deep = Instantiate("Prefabs/Deep");
    ASSERT_NE(deep, nullptr);
    int depth = 1;
    // Follows the first child down to a transform without children. Counting starts at 1 for the
    // root, so the expected 100 includes it.
    for (const Transform* t = &deep->GetTransform(); !t->GetChildren().empty(); t = t->GetChildren()[0]) ++depth;
    EXPECT_EQ(depth, 100);
    // Each repeated opening is 14 characters long, so 99 of them fill 1386 columns. The 100th
    // object opens at column 1387 and its children key starts at 1388, which is where the tree is
    // cut.
    EXPECT_NE(log.AllErrors().find("Deep.json:1:1388: /children/0/children/0/"), std::string::npos) << log.AllErrors();
    EXPECT_NE(log.AllErrors().find("objects nest at most 100 levels deep"), std::string::npos);
    ExpectWorldStillUsable(world, "deep tree");
}

TEST_F(BadAssetTest, BrokenFileIsReportedAgainOnEveryAttempt) {
    testing_probe::LogCapture log;
    WriteAsset("Prefabs/Bad.json", "{");
    UseTempAssets();
    EXPECT_EQ(Instantiate("Prefabs/Bad"), nullptr);
    EXPECT_EQ(Instantiate("Prefabs/Bad"), nullptr);
    // One error per attempt: a failed load is not remembered as a silent null, so the second
    // caller is told the reason too.
    EXPECT_EQ(log.errors.size(), 2u) << log.AllErrors();
}

// Has no field for the outcome, unlike BadAsset, because every row here must fail to load.
struct BadScene {
    const char* name;
    const char* text;  // written to Scenes/Bad.json; null: no file
    std::vector<std::string> mentions;
};

// The last row holds a mistake that a prefab would survive with a default value; in a scene it is
// enough to refuse the load.
const BadScene kBadScenes[] = {
    {"missing scene", nullptr, {"Scenes/Bad", "no such file"}},
    {"objects not a list", R"({"objects": {"name": "x"}})", {"Bad.json", "/objects", "must be an array"}},
    {"bad object in the list",
     R"({"objects": [{"name": "ok"}, 7]})",
     {"Bad.json", "/objects/1", "expected an object", "got 7"}},
    {"bad field in the list",
     R"({"objects": [{"name": "ok", "components": [{"type": "Probe", "flag": 1}]}]})",
     {"Bad.json", "/objects/0/components/0/flag", "must be true or false", "got 1"}},
};

TEST_F(BadAssetTest, BadSceneFailsToLoadWithItsErrorAndTheWorldGoesOn) {
    for (const BadScene& c : kBadScenes) {
        World caseWorld;
        std::filesystem::remove(TempAssets() / "Scenes/Bad.json");
        if (c.text) WriteAsset("Scenes/Bad.json", c.text);
        UseTempAssets();
        testing_probe::LogCapture log;

        // The scene is asked for by its bare name, while the file lies at Scenes/Bad.json.
        EXPECT_FALSE(engine::LoadSceneNow(caseWorld, "Bad")) << c.name;
        const std::string errors = log.AllErrors();
        for (const std::string& mention : c.mentions)
            EXPECT_NE(errors.find(mention), std::string::npos) << c.name << ": no \"" << mention << "\" in\n" << errors;
        // The failed load must leave this same world able to take new objects and run a frame.
        ExpectWorldStillUsable(caseWorld, c.name);
    }
}

}  // namespace
}  // namespace engine
