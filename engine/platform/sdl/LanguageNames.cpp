/*
 * Looks up a language code in a fixed table after lowering its case, with Chinese decided apart
 * because its name depends on the country. The views returned point at string literals, so they
 * stay valid for the whole run.
 */
#include "engine/platform/sdl/LanguageNames.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>
#include <utility>

namespace engine {
namespace {

// The codes must be lower case to match. The size must equal the number of entries: a larger one
// would add empty pairs, and an empty code would then find an empty name instead of "Unknown".
constexpr std::array<std::pair<std::string_view, std::string_view>, 41> kLanguages = {{
    {"af", "Afrikaans"},  {"ar", "Arabic"},    {"eu", "Basque"},        {"be", "Belarusian"}, {"bg", "Bulgarian"},
    {"ca", "Catalan"},    {"cs", "Czech"},     {"da", "Danish"},        {"nl", "Dutch"},      {"en", "English"},
    {"et", "Estonian"},   {"fo", "Faroese"},   {"fi", "Finnish"},       {"fr", "French"},     {"de", "German"},
    {"el", "Greek"},      {"he", "Hebrew"},    {"hu", "Hungarian"},     {"is", "Icelandic"},  {"id", "Indonesian"},
    {"it", "Italian"},    {"ja", "Japanese"},  {"ko", "Korean"},        {"lv", "Latvian"},    {"lt", "Lithuanian"},
    {"nb", "Norwegian"},  {"nn", "Norwegian"}, {"no", "Norwegian"},     {"pl", "Polish"},     {"pt", "Portuguese"},
    {"ro", "Romanian"},   {"ru", "Russian"},   {"sh", "SerboCroatian"}, {"sk", "Slovak"},     {"sl", "Slovenian"},
    {"es", "Spanish"},    {"sv", "Swedish"},   {"th", "Thai"},          {"tr", "Turkish"},    {"uk", "Ukrainian"},
    {"vi", "Vietnamese"},
}};

// Regions that write Chinese in traditional characters.
constexpr std::array<std::string_view, 3> kTraditionalChinese = {"tw", "hk", "mo"};

std::string Lower(std::string_view text) {
    std::string lower(text);
    // The unsigned char matters: std::tolower is undefined for negative values, which a plain char
    // may hold.
    std::ranges::transform(lower, lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

}  // namespace

std::string_view LanguageNameFor(std::string_view language, std::string_view country) {
    const std::string code = Lower(language);
    if (code == "zh") {
        // An empty or unlisted country gives the simplified name.
        const bool traditional = std::ranges::find(kTraditionalChinese, Lower(country)) != kTraditionalChinese.end();
        return traditional ? "ChineseTraditional" : "ChineseSimplified";
    }
    for (const auto& [iso, name] : kLanguages)
        if (iso == code) return name;
    return "Unknown";
}

}  // namespace engine
