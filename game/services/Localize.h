#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

// The game's texts in the device language, from the tab-separated asset "Localize".
class Localize {
public:
    static Localize& Instance();
    // Drops the instance, so the next access loads the table and decides the language again.
    static void Reset();

    // The language code in use: chosen once per process from the "Language" preference,
    // else the system language; "en" for anything the game has no column for.
    const std::string& Language();
    void LoadDictionary();
    // The text of `key` in the current language; the key itself when there is none.
    std::string Get(std::string_view key);
    static bool HasLanguage(std::string_view lang);

    // The code of an engine system-language name ("Japanese" -> "ja"); "en" for any other.
    static std::string CodeOfSystemLanguage(std::string_view name);

private:
    Localize();

    static inline std::unique_ptr<Localize> instance;
    std::string language;
    std::map<std::string, std::unordered_map<std::string, std::string>> dictionary;
};
