#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The one door to the saved preferences. Key names and values are both stored as
// Base64 of their AES-256-CBC cipher text, with one key and iv for the whole store,
// so a key name always maps to the same entry. Reads fall back to the plain
// entries that older builds wrote, then to the caller's default (`defult`).
class EncryptedPlayerPrefs {
public:
    class Enc {
    public:
        // Base64 of the cipher text of the UTF-8 bytes; nullopt when the cipher has no key.
        static std::optional<std::string> EncryptString(std::string_view sourceString);
        // The plain text; nullopt for text that is not Base64, cipher text that does not
        // decrypt with this store's key, or plain bytes that are not UTF-8. `failure`, when
        // given, receives what was wrong.
        static std::optional<std::string> DecryptString(std::string_view sourceString, std::string* failure = nullptr);
        // PBKDF2-HMAC-SHA1 (1000 rounds) over the installed pass phrase and salt, sizes in
        // bits: the first keySize/8 derived bytes go to `key`, the next blockSize/8 to `iv`.
        // False when no valid settings can be had.
        static bool GenerateKeyFromPassword(int keySize, std::vector<unsigned char>& key, int blockSize,
                                            std::vector<unsigned char>& iv);
        // How often the key has been derived in this process: once for each settings installed.
        static int KeyDerivationCount();

    private:
        class Rijndael;
        // Keyed on first use and again only when other settings are installed.
        static Rijndael& rijndael();
    };

    // Stores the text under the key and flushes the store to disk.
    static void SaveString(std::string_view key, std::string_view value);
    static void SaveInt(std::string_view key, int value);
    static void SaveBool(std::string_view key, bool value);

    // True when the installed settings are those the current store was made with. The store
    // keeps a check entry, encrypted like the others, from its first start; an older store with
    // the check under its plain name, or without one, is recognised by what it holds and gets
    // the encrypted check. Keys that do not decrypt are plain entries of older builds.
    static bool OpensStore();

    static std::string LoadString(std::string_view key, std::string_view defult);
    static int LoadInt(std::string_view key, int defult);
    static bool LoadBool(std::string_view key, bool defult);
};
