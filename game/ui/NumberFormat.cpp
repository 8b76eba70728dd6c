#include "game/ui/NumberFormat.h"

#include <cstdio>

namespace Vantrel::UI::NumberFormat {

std::string Grouped(std::int64_t value) {
    // Digits of the magnitude as unsigned, so the lowest int64 keeps its last digit.
    const std::uint64_t magnitude =
        value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    const std::string digits = std::to_string(magnitude);
    std::string grouped = value < 0 ? "-" : "";
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) grouped += ',';
        grouped += digits[i];
    }
    return grouped;
}

std::string General(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.15G", value);
    return text;
}

}  // namespace Vantrel::UI::NumberFormat
