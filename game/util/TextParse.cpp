/*
 * Reads a whole text as a number or a boolean and gives nullopt when anything but outer white
 * space is left over. The integer and double readers share Parse, which leaves range checks to
 * from_chars. Hundredths works on the decimal digits themselves, so no binary rounding gets in.
 */
#include "game/util/TextParse.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <string>
#include <system_error>

namespace Vantrel::Util::TextParse {
namespace {

// The range from '\t' to '\r' covers tab, line feed, vertical tab, form feed and carriage return,
// whatever the locale.
bool IsBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

// from_chars takes a leading "-" but not a "+".
std::string_view WithoutPlus(std::string_view text) {
    // The plus goes only when no second sign follows: "+-5" would otherwise become a valid "-5". A
    // lone "+" stays and is then refused by from_chars.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-' && text[1] != '+') text.remove_prefix(1);
    return text;
}

// `format` is empty for integers, which are read in base 10, and carries the chars_format for
// doubles.
template <typename Number, typename... Format>
std::optional<Number> Parse(std::string_view text, Format... format) {
    text = WithoutPlus(Trim(text));
    Number value{};
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, format...);
    // from_chars stops without an error at the first character it cannot use, so "12x" is caught
    // only by comparing `end` with the end of the text.
    if (text.empty() || error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

bool IsDigits(std::string_view text) {
    return std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; });
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, [](char x, char y) {
        // tolower is undefined for negative values other than EOF, hence the casts from a possibly
        // signed char.
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

}  // namespace

std::optional<std::int32_t> Int32(std::string_view text) { return Parse<std::int32_t>(text); }

std::optional<std::int64_t> Int64(std::string_view text) { return Parse<std::int64_t>(text); }

std::optional<double> Double(std::string_view text) { return Parse<double>(text, std::chars_format::general); }

std::optional<std::int64_t> Hundredths(std::string_view text) {
    constexpr std::size_t PLACES = 2;
    text = Trim(text);
    const bool negative = text.starts_with('-');
    if (negative || text.starts_with('+')) text.remove_prefix(1);
    // Without a point, find gives npos and min turns it into the size: all of the text is then
    // `whole`, and `fraction` is empty.
    const std::size_t point = std::min(text.find('.'), text.size());
    const std::string_view whole = text.substr(0, point);
    const std::string_view fraction = text.substr(std::min(point + 1, text.size()));
    // IsDigits accepts an empty text, so "5." and ".5" pass while "." needs the last test.
    if (!IsDigits(whole) || !IsDigits(fraction) || fraction.size() > PLACES || (whole.empty() && fraction.empty()))
        return std::nullopt;
    // The digits with the point moved two places right are the hundredths; from_chars catches overflow.
    std::string digits(whole);
    // For "-4.6" the digits are "4" + "6" + "0", read as 460 and negated at the end; "7" becomes
    // "700".
    digits.append(fraction).append(PLACES - fraction.size(), '0');
    std::int64_t hundredths = 0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), hundredths);
    if (error != std::errc{} || end != digits.data() + digits.size()) return std::nullopt;
    // Read without its sign, the number is at most the int64 maximum, so negating it cannot
    // overflow.
    return negative ? -hundredths : hundredths;
}

std::optional<bool> Bool(std::string_view text) {
    text = Trim(text);
    if (EqualsIgnoringCase(text, "True")) return true;
    if (EqualsIgnoringCase(text, "False")) return false;
    return std::nullopt;
}

}  // namespace Vantrel::Util::TextParse
