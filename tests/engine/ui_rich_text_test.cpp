/*
 * Checks how marked-up text becomes a list of runs, each with its own complete style. The parser
 * starts from a base style, changes it at a recognised tag and returns to the enclosing style at
 * the closing one. The last test goes through a RichText component, whose own fields supply the
 * base style and whose CanvasGroup fades the result.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RichText.h"
#include "engine/ui/RichTextParser.h"

namespace engine {
namespace {

const TextStyle kBase{{1, 1, 1, 1}, 36, false};

TextStyle Bold() {
    TextStyle style = kBase;
    style.bold = true;
    return style;
}
TextStyle Colored(glm::vec4 color) {
    TextStyle style = kBase;
    style.color = color;
    return style;
}
TextStyle Sized(float size) {
    TextStyle style = kBase;
    style.fontSize = size;
    return style;
}

struct ParseCase {
    const char* source;
    std::vector<TextRun> runs;
};

// Tags nest: in the red and green case the inner colour replaces the outer one for "b", and "c" is
// red again. A tag that is unknown or has a bad value stays in the text as written and does not
// split the run, a lone "<" does not hide a later valid tag, and empty runs are dropped.
TEST(UiRichText, TagsSplitTheTextIntoStyledRuns) {
    TextStyle boldBlue = Colored({0, 0, 1, 1});
    boldBlue.bold = true;
    const ParseCase cases[] = {
        {"", {}},
        {"x3", {{"x3", kBase}}},
        {"÷2", {{"÷2", kBase}}},
        {"a<b>b</b>c", {{"a", kBase}, {"b", Bold()}, {"c", kBase}}},
        {"<color=#FF0000>red</color> rest", {{"red", Colored({1, 0, 0, 1})}, {" rest", kBase}}},
        {"<color=\"#00FF00\">green</color>", {{"green", Colored({0, 1, 0, 1})}}},
        {"<size=20>small</size>big", {{"small", Sized(20)}, {"big", kBase}}},
        {"<b><color=#0000FF>x</color>y</b>", {{"x", boldBlue}, {"y", Bold()}}},
        {"<color=#FF0000>a<color=#00FF00>b</color>c</color>",
         {{"a", Colored({1, 0, 0, 1})}, {"b", Colored({0, 1, 0, 1})}, {"c", Colored({1, 0, 0, 1})}}},
        {"<b>open to the end", {{"open to the end", Bold()}}},
        {"</b>closing with nothing open", {{"closing with nothing open", kBase}}},
        {"<b></b>", {}},
        {"<i>unknown</i>", {{"<i>unknown</i>", kBase}}},
        {"<color=#GG0000>bad colour", {{"<color=#GG0000>bad colour", kBase}}},
        {"<color=#FFF>short colour", {{"<color=#FFF>short colour", kBase}}},
        {"<size=abc>bad size", {{"<size=abc>bad size", kBase}}},
        {"<size=-3>negative size", {{"<size=-3>negative size", kBase}}},
        {"1 < 2", {{"1 < 2", kBase}}},
        {"1 < 2 <b>3</b>", {{"1 < 2 ", kBase}, {"3", Bold()}}},
        {"a > b", {{"a > b", kBase}}},
    };
    for (const auto& c : cases) EXPECT_EQ(ParseRichText(c.source, kBase), c.runs) << c.source;
}

TEST(UiRichText, ATagsAlphaMultipliesTheLabelsAlpha) {
    TextStyle faded = kBase;
    faded.color.a = 0.5f;
    const auto runs = ParseRichText("<color=#FF000080>x</color>", faded);
    ASSERT_EQ(runs.size(), 1u);
    // Hex 80 is 128 of 255, so the result is 0.5 * 0.502, about 0.251. Replacing the alpha instead
    // would undo the label's fade inside coloured text.
    EXPECT_NEAR(runs[0].style.color.a, 0.5f * 128.0f / 255.0f, 1e-5f);
    EXPECT_EQ(glm::vec3(runs[0].style.color), glm::vec3(1, 0, 0));
}

TEST(UiRichText, ALabelsRunsCarryItsStyleAndItsCanvasGroupsAlpha) {
    World world;
    SceneObject& gainLabel = world.CreateObject("plusOneCount");
    CanvasGroup& group = gainLabel.AddComponent<CanvasGroup>();
    RichText& label = gainLabel.AddComponent<RichText>();
    label.text = "+<b>6</b>";
    label.fontSize = 50;
    group.alpha = 0.25f;
    const auto runs = label.Runs();
    // Stops the test on a wrong count, because the indexing below would otherwise read past the
    // end of the vector.
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].text, "+");
    EXPECT_EQ(runs[1].text, "6");
    EXPECT_TRUE(runs[1].style.bold);
    EXPECT_EQ(runs[1].style.fontSize, 50);
    // The label's own alpha is left at its default, so the group's 0.25 is expected unchanged, on
    // the bold run too.
    EXPECT_FLOAT_EQ(runs[1].style.color.a, 0.25f);
}

}  // namespace
}  // namespace engine
