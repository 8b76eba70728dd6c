#pragma once
#include <string_view>

namespace engine {

// The engine's name of a system language from an ISO 639 language code and an ISO 3166
// country code ("zh" with "TW" -> "ChineseTraditional", "pt" -> "Portuguese"); "Unknown"
// for a language the engine has no name for. Case does not matter.
std::string_view LanguageNameFor(std::string_view language, std::string_view country);

}  // namespace engine
