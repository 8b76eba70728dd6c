#pragma once
#include <cstdint>
#include <string>

namespace Vantrel::UI {

// How the home screen and the dialogs write numbers.
namespace NumberFormat {
// "{0:#,0}": a whole number with comma grouping (1234567 -> "1,234,567", -1200 -> "-1,200").
std::string Grouped(std::int64_t value);
// The general format: up to 15 significant digits, no trailing zeros, no grouping (2.5 -> "2.5").
std::string General(double value);
}  // namespace NumberFormat

}  // namespace Vantrel::UI
