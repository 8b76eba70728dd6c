#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

// Reading the number and boolean texts the game stores and ships: a value with
// optional surrounding white space and an optional sign, nothing else around it.
namespace Vantrel::Util::TextParse {

std::optional<std::int32_t> Int32(std::string_view text);
std::optional<std::int64_t> Int64(std::string_view text);
// Decimal point, exponent, "inf" and "nan" are accepted.
std::optional<double> Double(std::string_view text);
// A decimal with at most two places, in hundredths, exactly ("4.6" is 460); no exponent.
std::optional<std::int64_t> Hundredths(std::string_view text);
// "True" or "False" in any letter case.
std::optional<bool> Bool(std::string_view text);

}  // namespace Vantrel::Util::TextParse
