/*
 * Checks the factor by which a text is shrunk to fit the width of its box.
 */
#include <gtest/gtest.h>

#include "engine/ui/TextGraphic.h"

namespace engine {
namespace {

TEST(FitToWidthTest, OnlyATextWiderThanItsBoxShrinks) {
    struct Case {
        const char* name;
        float text, box, scale;
    };
    const Case cases[] = {
        {"narrower", 120, 200, 1.0f},      {"exactly as wide", 200, 200, 1.0f},
        {"twice as wide", 400, 200, 0.5f}, {"seven digits in a box for five", 350, 250, 250.0f / 350.0f},
        {"empty text", 0, 200, 1.0f},      {"a box of no width", 50, 0, 0.0f},
    };
    // The factor is box / text, at most 1: 400 in 200 gives 0.5. An empty text keeps 1.
    for (const Case& c : cases) EXPECT_FLOAT_EQ(FitToWidth(c.text, c.box), c.scale) << c.name;
}

}  // namespace
}  // namespace engine
