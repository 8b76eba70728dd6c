/*
 * Checks that decimal text is turned into a whole number of hundredths without rounding: a third
 * decimal place, an exponent or stray text gives nullopt, as does a value one hundredth above what
 * a signed 64-bit integer can hold.
 */
#include "game/util/TextParse.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

TEST(TextParseTest, HundredthsReadDecimalsExactly) {
    const struct {
        const char* text;
        std::optional<std::int64_t> hundredths;
    } cases[] = {
        {"4.6", 460},
        {"1.5", 150},
        {"7", 700},
        {" 7.25 ", 725},
        {"0.05", 5},
        {".5", 50},
        {"-0.5", -50},
        {"+2.1", 210},
        {"1.005", std::nullopt},
        {"1e2", std::nullopt},
        {"", std::nullopt},
        {".", std::nullopt},
        {"1.2.3", std::nullopt},
        {"abc", std::nullopt},
        {"92233720368547758.07", 9223372036854775807},
        {"92233720368547758.08", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Vantrel::Util::TextParse::Hundredths(c.text), c.hundredths);
    }
}

}  // namespace
