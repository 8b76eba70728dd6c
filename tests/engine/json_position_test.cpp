/*
 * Checks that a JSON pointer is turned into the line and column, both counted from 1, where its
 * key or array element begins in the text.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/scene/JsonPosition.h"

namespace {

TEST(JsonPosition, PointersFindTheirKeyOrElement) {
    const std::string text = "{\n  \"a\": [10, {\"b/c\": true}],\n  \"d\": {\"e\": null}\n}";
    const struct {
        const char* pointer;
        bool found;
        std::size_t line, column;
    } cases[] = {
        {"", true, 1, 1},     {"/a", true, 2, 3},    {"/a/1", true, 2, 13}, {"/a/1/b~1c", true, 2, 14},
        {"/d/e", true, 3, 9}, {"/a/2", false, 0, 0}, {"/x", false, 0, 0},
    };
    for (const auto& c : cases) {
        const auto at = engine::FindJsonPointer(text, c.pointer);
        ASSERT_EQ(at.has_value(), c.found) << c.pointer;
        if (!at) continue;
        EXPECT_EQ(at->line, c.line) << c.pointer;
        EXPECT_EQ(at->column, c.column) << c.pointer;
    }
    EXPECT_EQ(engine::DescribeJsonPlace("f.json", text, "/d/e"), "f.json:3:9");
    EXPECT_EQ(engine::DescribeJsonPlace("f.json", "not json", "/d"), "f.json");
}

}  // namespace
