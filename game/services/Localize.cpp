/*
 * Loads a tab-separated table into one key-to-text map per language column and looks texts up in
 * the current language. The first Instance() call builds the object and loads the table, while the
 * language is decided later, at the first Language() call, and then kept. Get reaches its text
 * through both, and falls back to the key with a log line when either the column or the key is
 * missing.
 */
#include "game/services/Localize.h"

#include <algorithm>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/Resources.h"
#include "engine/services/Services.h"
#include "game/util/EncryptedPlayerPrefs.h"

namespace {
constexpr std::pair<std::string_view, std::string_view> kLanguages[] = {
    {"Japanese", "ja"},
    {"English", "en"},
    {"Korean", "ko"},
    {"ChineseSimplified", "zh_cn"},
    {"ChineseTraditional", "zh_tw"},
    {"Spanish", "es"},
    {"Portuguese", "pt"},
};

// Cuts at any single character of `separators`. With keepEmpty, "a\t\tb" gives "a", "" and "b", so
// cells stay aligned with their columns; without it the empty part is dropped, which also absorbs
// the gap inside "\r\n" and blank lines.
std::vector<std::string> Split(std::string_view text, std::string_view separators, bool keepEmpty) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    // The bound includes text.size() so that a trailing separator still yields its last empty
    // cell: "a\t" gives "a" and "".
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find_first_of(separators, start), text.size());
        if (keepEmpty || end > start) parts.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

// Rows end at real line breaks, so a cell spells its own as a backslash and an n; each such pair
// becomes one line feed here.
std::string WithLineFeeds(std::string text) {
    for (std::size_t at = text.find("\\n"); at != std::string::npos; at = text.find("\\n", at + 1))
        text.replace(at, 2, "\n");
    return text;
}
}  // namespace

Localize& Localize::Instance() {
    if (!instance) instance.reset(new Localize());
    return *instance;
}

void Localize::Reset() { instance.reset(); }

Localize::Localize() { LoadDictionary(); }

std::string Localize::CodeOfSystemLanguage(std::string_view name) {
    for (auto [languageName, code] : kLanguages)
        if (languageName == name) return std::string(code);
    return "en";
}

bool Localize::HasLanguage(std::string_view lang) {
    return std::any_of(std::begin(kLanguages), std::end(kLanguages),
                       [lang](auto entry) { return entry.second == lang; });
}

const std::string& Localize::Language() {
    if (language.empty()) {
        const std::string system = engine::Services::SystemInfo().SystemLanguageName();
        // The preference holds a language name such as "Korean", not a code: a stored "ko" matches
        // no name and gives "en".
        language = CodeOfSystemLanguage(EncryptedPlayerPrefs::LoadString("Language", system));
    }
    return language;  // always one of the game's codes: the mapping falls back to "en"
}

void Localize::LoadDictionary() {
    const std::string text = engine::Resources::LoadText("Localize").value_or("");
    const auto lines = Split(text, "\r\n", false);
    const auto header = lines.empty() ? std::vector<std::string>{} : Split(lines.front(), "\t", true);
    // This check comes before the clear below, so a reload with a bad header keeps the texts
    // already loaded.
    if (header.size() < 2 || header.front() != "Key") {
        engine::Log::Error("Load Dictionary Error");
        return;
    }
    dictionary.clear();
    // Creates a map for each column even if no row fills it, so Get can tell a missing language
    // from a missing key.
    for (std::size_t i = 1; i < header.size(); ++i) dictionary[header[i]];
    for (std::size_t n = 1; n < lines.size(); ++n) {
        const auto cells = Split(lines[n], "\t", true);
        if (cells.size() < 2) continue;
        const std::string& key = cells.front();
        for (std::size_t i = 1; i < cells.size(); ++i) {
            std::string problem;
            if (i >= header.size())
                problem = "line " + std::to_string(n + 1) + " has more cells than the header";
            else if (auto& texts = dictionary[header[i]]; !texts.emplace(key, WithLineFeeds(cells[i])).second)
                problem = "key \"" + key + "\" appears twice in " + header[i];
            // Rows with an empty key raise no message.
            if (!problem.empty() && !key.empty()) engine::Log::Error("Localize: " + problem);
        }
    }
}

std::string Localize::Get(std::string_view key) {
    if (key.empty()) return "";
    const std::string& lang = Language();
    auto texts = dictionary.find(lang);
    if (texts == dictionary.end()) {
        engine::Log::Error(lang + " dictionary is not found");
        return std::string(key);
    }
    auto found = texts->second.find(std::string(key));
    if (found != texts->second.end()) return found->second;
    engine::Log::Error(std::string(key) + " is not found in " + lang + " dictionary");
    return std::string(key);
}
