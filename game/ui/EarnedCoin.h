#pragma once
#include <cstdint>
#include <string>

namespace Vantrel::UI {

// The mark in a collect label's text that the amount replaces.
inline constexpr const char* EARNED_COIN_PLACEHOLDER = "{earned-coin}";

// `text` with every EARNED_COIN_PLACEHOLDER replaced by `amount` in the grouped format;
// a text without the mark comes back unchanged.
std::string WithEarnedCoin(std::string text, std::int64_t amount);

}  // namespace Vantrel::UI
