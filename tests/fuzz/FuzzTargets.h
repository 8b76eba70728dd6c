#pragma once
#include <string_view>

// The readers of outside data, each fed any bytes: none may crash, hang, leak or trip the
// sanitizers. libFuzzer drives them in the fuzz build (scripts/fuzz); the suite replays the
// inputs kept in tests/fixtures/fuzz/<name>/.
namespace fuzz {

using Target = void (*)(std::string_view data);

void Csv(std::string_view data);            // the parameter table
void Tsv(std::string_view data);            // the translation table
void JsonAsset(std::string_view data);      // scenes, prefabs and stages
void ScriptedInput(std::string_view data);  // --input touches
void Settings(std::string_view data);       // settings.json
void Cipher(std::string_view data);         // encrypted entries, and the round trip of any text
void DateTexts(std::string_view data);      // the saved date-and-time texts

struct NamedTarget {
    const char* name;
    Target target;
};

inline constexpr NamedTarget TARGETS[] = {
    {"csv", Csv},           {"tsv", Tsv},       {"json_asset", JsonAsset}, {"scripted_input", ScriptedInput},
    {"settings", Settings}, {"cipher", Cipher}, {"date_texts", DateTexts},
};

}  // namespace fuzz
