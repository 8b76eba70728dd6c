/*
 * Fills an amount into a label template, formatting the number once and reusing it for each mark.
 */
#include "game/ui/EarnedCoin.h"

#include <string_view>

#include "game/ui/NumberFormat.h"

namespace Vantrel::UI {

std::string WithEarnedCoin(std::string text, std::int64_t amount) {
    const std::string_view mark = EARNED_COIN_PLACEHOLDER;
    const std::string shown = NumberFormat::Grouped(amount);
    // The search resumes behind the inserted text: a mark at 1 replaced by 3 characters continues
    // at 4, so inserted text is never scanned again.
    for (std::size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + shown.size()))
        text.replace(at, mark.size(), shown);
    return text;
}

}  // namespace Vantrel::UI
