/*
 * Keeps preferences with both names and values stored as Base64 of AES-256-CBC cipher text, under
 * a key and iv derived from the installed PrefsSettings. A save encrypts the name and the value
 * and hands them to engine::Preferences; a load encrypts the name again to find the entry,
 * decrypts the value, and turns to an entry under the plain name when there is none. This lookup
 * works only while a name encrypts to the same text each time, so the iv must stay fixed for given
 * settings. OpensStore tells whether the current settings belong to the store, and moves an older
 * check entry to the encrypted form.
 */
#include "game/util/EncryptedPlayerPrefs.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <memory>
#include <set>

#include "engine/core/Log.h"
#include "engine/prefs/Preferences.h"
#include "game/util/PrefsSettings.h"
#include "game/util/TextParse.h"

namespace {

using Vantrel::Util::PrefsSettings;
using Vantrel::Util::PrefsSettingsLoad;

constexpr int KEY_SIZE_BITS = 256;
constexpr int BLOCK_SIZE_BITS = 128;
// Part of the stored format, like the two sizes above: another count derives another key and iv,
// and entries already saved are no longer found.
constexpr int PBKDF2_ITERATIONS = 1000;
constexpr std::string_view BASE64_ALPHABET = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int derivationCount = 0;

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

const unsigned char* Bytes(std::string_view text) { return reinterpret_cast<const unsigned char*>(text.data()); }

std::string EncodeBase64(const std::vector<unsigned char>& bytes) {
    // Four characters for each started group of three bytes: 16 bytes need 24. EVP_EncodeBlock
    // also writes a null after them, which lands on the string's own terminator.
    std::string text(4 * ((bytes.size() + 2) / 3), '\0');
    int length =
        EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), bytes.data(), static_cast<int>(bytes.size()));
    text.resize(static_cast<std::size_t>(length));
    return text;
}

// Strict RFC 4648: whole quads of the standard alphabet, "=" only as the last one or two characters.
std::optional<std::vector<unsigned char>> DecodeBase64(std::string_view text) {
    if (text.empty() || text.size() % 4 != 0) return std::nullopt;
    std::size_t padding = text.ends_with("==") ? 2 : text.ends_with('=') ? 1 : 0;
    // The first character outside the alphabet may only be where the padding starts; npos, for
    // none at all, passes too. "A===" fails, since its "=" at index 1 lies before 4 - 2.
    // EVP_DecodeBlock alone would not be this strict, as it trims white space around the text.
    if (text.find_first_not_of(BASE64_ALPHABET) < text.size() - padding) return std::nullopt;
    std::vector<unsigned char> bytes(text.size() / 4 * 3);
    int length = EVP_DecodeBlock(bytes.data(), Bytes(text), static_cast<int>(text.size()));
    if (length < 0) return std::nullopt;
    // EVP_DecodeBlock counts the padding as decoded zero bytes.
    bytes.resize(static_cast<std::size_t>(length) - padding);
    return bytes;
}

// One row per sequence length: a byte starts such a sequence when its bits under leadMask equal
// leadBits, and the bits outside the mask belong to the code point.
struct Utf8Sequence {
    unsigned char leadMask;
    unsigned char leadBits;
    std::size_t continuationBytes;
    std::uint32_t smallestPoint;  // anything below is an overlong form
};

constexpr Utf8Sequence UTF8_SEQUENCES[] = {
    {0x80, 0x00, 0, 0}, {0xE0, 0xC0, 1, 0x80}, {0xF0, 0xE0, 2, 0x800}, {0xF8, 0xF0, 3, 0x10000}};

bool IsUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        auto lead = static_cast<unsigned char>(text[i]);
        // A stray continuation byte such as 0x80 matches no row and so fails below.
        const Utf8Sequence* sequence = std::ranges::find_if(
            UTF8_SEQUENCES, [lead](const Utf8Sequence& s) { return (lead & s.leadMask) == s.leadBits; });
        // The second test refuses a sequence cut off by the end of the text, before its bytes are
        // read.
        if (sequence == std::end(UTF8_SEQUENCES) || i + sequence->continuationBytes >= text.size()) return false;
        // Bytes C3 A9: the lead leaves 3, the next byte adds 0x29, and 3 << 6 | 0x29 is 0xE9.
        std::uint32_t point = lead & static_cast<unsigned char>(~sequence->leadMask);
        for (std::size_t k = 1; k <= sequence->continuationBytes; ++k) {
            auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            point = point << 6 | (next & 0x3F);
        }
        // Refuses overlong forms (C0 80 would give 0, below 0x80), values past the Unicode range
        // and UTF-16 surrogates.
        if (point < sequence->smallestPoint || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) return false;
        i += sequence->continuationBytes + 1;
    }
    return true;
}

// The store's own entry, encrypted like every other: only the settings that made the store
// find it. Older builds kept its cipher text under this plain name.
constexpr std::string_view STORE_CHECK_KEY = "STORE_CHECK";
constexpr std::string_view STORE_CHECK_VALUE = "True";
constexpr std::size_t CIPHER_BLOCK_BYTES = BLOCK_SIZE_BITS / 8;

// Remembers the key, not the message, so each key logs at most one problem in the life of the
// process.
void ReportOnce(std::string_view key, const std::string& message) {
    static std::set<std::string, std::less<>> reported;
    if (reported.insert(std::string(key)).second) engine::Log::Error(message);
}

// Loads and installs the settings on first need. A failure is not remembered, so the next call
// tries again. The pointer comes from Installed(), not from `loaded`, which ends with this
// function.
const PrefsSettings* SettingsForCipher() {
    if (const PrefsSettings* installed = PrefsSettings::Installed()) return installed;
    PrefsSettingsLoad loaded = PrefsSettings::LoadOrCreate();
    if (!loaded) {
        engine::Log::Error(loaded.error + "; the preferences can be neither read nor saved");
        return nullptr;
    }
    PrefsSettings::Install(*loaded.settings);
    return PrefsSettings::Installed();
}

}  // namespace

// One encryption and one decryption context, keyed once; each use only resets the iv.
class EncryptedPlayerPrefs::Enc::Rijndael {
public:
    // Any failure leaves `keyed` false, which makes Run return nullopt instead of using a
    // half-prepared context.
    Rijndael() {
        std::vector<unsigned char> key;
        if (!GenerateKeyFromPassword(KEY_SIZE_BITS, key, BLOCK_SIZE_BITS, iv)) return;
        keyed = encryptor && decryptor &&
                EVP_EncryptInit_ex(encryptor.get(), EVP_aes_256_cbc(), nullptr, key.data(), iv.data()) == 1 &&
                EVP_DecryptInit_ex(decryptor.get(), EVP_aes_256_cbc(), nullptr, key.data(), iv.data()) == 1;
        // The contexts hold their own key schedule by now, so this copy is wiped.
        OPENSSL_cleanse(key.data(), key.size());
        if (!keyed) engine::Log::Error("preferences: the AES cipher could not be set up");
    }

    std::optional<std::vector<unsigned char>> Run(bool encrypt, const unsigned char* input, std::size_t size) {
        if (!keyed) return std::nullopt;
        EVP_CIPHER_CTX* context = encrypt ? encryptor.get() : decryptor.get();
        // Null cipher and key keep those set in the constructor. The iv must be set again, because
        // CBC would otherwise chain on from the previous text and the same name would encrypt
        // differently.
        if (EVP_CipherInit_ex(context, nullptr, nullptr, nullptr, iv.data(), encrypt ? 1 : 0) != 1) return std::nullopt;
        // Padding adds between 1 and 16 bytes, so 11 bytes become 16 and 16 become 32; the extra
        // room covers that.
        std::vector<unsigned char> output(size + EVP_MAX_BLOCK_LENGTH);
        int length = 0;
        int last = 0;
        // When decrypting, the final call fails on a broken last block or bad padding, which is
        // how most foreign cipher text shows itself.
        if (EVP_CipherUpdate(context, output.data(), &length, input, static_cast<int>(size)) != 1 ||
            EVP_CipherFinal_ex(context, output.data() + length, &last) != 1)
            return std::nullopt;
        output.resize(static_cast<std::size_t>(length + last));
        return output;
    }

    bool keyed = false;

private:
    CipherContext encryptor{EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free};
    CipherContext decryptor{EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free};
    std::vector<unsigned char> iv;
};

EncryptedPlayerPrefs::Enc::Rijndael& EncryptedPlayerPrefs::Enc::rijndael() {
    // Keyed again only when other settings are installed, as a test process does between cases.
    static std::optional<Rijndael> cipher;
    // A copy, so that the passphrase and salt are compared by content with whatever is installed
    // now.
    static std::optional<PrefsSettings> keyedWith;
    const PrefsSettings* settings = SettingsForCipher();
    const bool sameSettings =
        keyedWith && settings && keyedWith->passphrase == settings->passphrase && keyedWith->salt == settings->salt;
    if (!cipher || !sameSettings) {
        // Deriving the key is slow by design, so it is done only here. Without settings keyedWith
        // stays empty, and the next call builds the cipher anew.
        cipher.emplace();
        keyedWith = settings ? std::optional<PrefsSettings>(*settings) : std::nullopt;
    }
    return *cipher;
}

bool EncryptedPlayerPrefs::Enc::GenerateKeyFromPassword(int keySize, std::vector<unsigned char>& key, int blockSize,
                                                        std::vector<unsigned char>& iv) {
    const PrefsSettings* settings = SettingsForCipher();
    if (settings == nullptr || keySize <= 0 || blockSize <= 0) return false;
    // One derivation supplies both parts: for 256 and 128 bits it yields 48 bytes, the first 32
    // for the key and the last 16 for the iv.
    std::vector<unsigned char> derived(static_cast<std::size_t>(keySize / 8 + blockSize / 8));
    // Counts attempts, so a derivation that fails below is included, while a call refused above is
    // not.
    ++derivationCount;
    if (PKCS5_PBKDF2_HMAC_SHA1(settings->passphrase.data(), static_cast<int>(settings->passphrase.size()),
                               Bytes(settings->salt), static_cast<int>(settings->salt.size()), PBKDF2_ITERATIONS,
                               static_cast<int>(derived.size()), derived.data()) != 1)
        return false;
    auto keyEnd = derived.begin() + keySize / 8;
    key.assign(derived.begin(), keyEnd);
    iv.assign(keyEnd, derived.end());
    OPENSSL_cleanse(derived.data(), derived.size());
    return true;
}

int EncryptedPlayerPrefs::Enc::KeyDerivationCount() { return derivationCount; }

std::optional<std::string> EncryptedPlayerPrefs::Enc::EncryptString(std::string_view sourceString) {
    std::optional<std::vector<unsigned char>> cipherText =
        rijndael().Run(true, Bytes(sourceString), sourceString.size());
    if (!cipherText) return std::nullopt;
    return EncodeBase64(*cipherText);
}

std::optional<std::string> EncryptedPlayerPrefs::Enc::DecryptString(std::string_view sourceString,
                                                                    std::string* failure) {
    auto fail = [failure](const char* why) -> std::optional<std::string> {
        if (failure != nullptr) *failure = why;
        return std::nullopt;
    };
    // Tested first, so that a missing key is not reported as damaged cipher text.
    if (!rijndael().keyed) return fail("unreadable: the preference cipher has no key");
    std::optional<std::vector<unsigned char>> cipherText = DecodeBase64(sourceString);
    if (!cipherText) return fail("not Base64 text");
    std::optional<std::vector<unsigned char>> plain = rijndael().Run(false, cipherText->data(), cipherText->size());
    if (!plain) return fail("not cipher text of this installation's key (wrong length or padding)");
    std::string text(plain->begin(), plain->end());
    // A wrong key can leave valid padding by chance; the bytes it produces are then seldom valid
    // UTF-8.
    if (!IsUtf8(text)) return fail("not UTF-8 text once decrypted");
    return text;
}

namespace {

// A store from before any check value is ours when one of its keys decrypts with these settings;
// a key that does not is a plain entry of an older build. Where none decrypts, a key of whole
// cipher blocks can only be another installation's.
bool IsOwnStoreWithoutCheck(const engine::Preferences& preferences) {
    // Set by a key that decodes to whole 16-byte blocks: one of 24 characters holding 16 bytes
    // does so, while a plain name like "abcd" decodes to 3 bytes and does not.
    bool foreignCipherText = false;
    for (const std::string& key : preferences.Keys()) {
        if (EncryptedPlayerPrefs::Enc::DecryptString(key)) return true;
        const std::optional<std::vector<unsigned char>> bytes = DecodeBase64(key);
        foreignCipherText = foreignCipherText || (bytes && !bytes->empty() && bytes->size() % CIPHER_BLOCK_BYTES == 0);
    }
    // An empty store, or one with only plain names, counts as ours.
    return !foreignCipherText;
}

}  // namespace

bool EncryptedPlayerPrefs::OpensStore() {
    engine::Preferences& preferences = engine::Preferences::Current();
    const std::optional<std::string> checkKey = Enc::EncryptString(STORE_CHECK_KEY);
    if (!checkKey) return false;
    // The encrypted name is found only if the same settings wrote it, so its presence is proof
    // enough and its value is not read.
    if (preferences.HasKey(*checkKey)) return true;
    const std::string plainCheck = preferences.GetString(STORE_CHECK_KEY, "");
    // Older builds stored the encrypted check name as the value, so it must equal what the current
    // settings produce.
    const bool opens = plainCheck.empty() ? IsOwnStoreWithoutCheck(preferences) : plainCheck == *checkKey;
    // Leaves before anything is written, so a store of other settings stays as it was.
    if (!opens) return false;
    preferences.DeleteKey(STORE_CHECK_KEY);
    SaveString(STORE_CHECK_KEY, STORE_CHECK_VALUE);
    return true;
}

void EncryptedPlayerPrefs::SaveString(std::string_view key, std::string_view value) {
    std::optional<std::string> storedKey = Enc::EncryptString(key);
    std::optional<std::string> storedValue = Enc::EncryptString(value);
    // Both texts are ready before the store is touched, so a cipher failure leaves the earlier
    // entry in place. The caller learns of a failure only through the log.
    if (!storedKey || !storedValue) {
        ReportOnce(key, "preferences: \"" + std::string(key) + "\" is not saved: the preference cipher has no key");
        return;
    }
    engine::Preferences& preferences = engine::Preferences::Current();
    preferences.SetString(*storedKey, *storedValue);
    if (!preferences.Save())
        ReportOnce(key, "preferences: \"" + std::string(key) + "\" is not saved yet; it is kept for the next save");
}

void EncryptedPlayerPrefs::SaveInt(std::string_view key, int value) { SaveString(key, std::to_string(value)); }

void EncryptedPlayerPrefs::SaveBool(std::string_view key, bool value) { SaveString(key, value ? "True" : "False"); }

std::string EncryptedPlayerPrefs::LoadString(std::string_view key, std::string_view defult) {
    engine::Preferences& preferences = engine::Preferences::Current();
    std::optional<std::string> storedKey = Enc::EncryptString(key);
    std::string stored = storedKey ? preferences.GetString(*storedKey, "") : "";
    // Cipher text is never empty, since padding turns even "" into a full block, so an empty
    // result means no entry. The plain name is then tried, and it also serves when there is no
    // cipher.
    if (stored.empty()) return preferences.GetString(key, defult);

    std::string failure;
    if (std::optional<std::string> plain = Enc::DecryptString(stored, &failure)) return *plain;
    ReportOnce(key, "preferences: the stored value of \"" + std::string(key) + "\" is " + failure +
                        "; reading the default \"" + std::string(defult) + "\"");
    // An unreadable entry gives the default without trying the plain name, and it is left in the
    // store.
    return std::string(defult);
}

int EncryptedPlayerPrefs::LoadInt(std::string_view key, int defult) {
    const std::string defaultText = std::to_string(defult);
    std::string text = LoadString(key, defaultText);
    // The default text can mean that nothing was found, so an integer stored under the plain name
    // is looked up too: with default 0 and a plain 7 the text becomes "7".
    if (text == defaultText) {
        int plain = engine::Preferences::Current().GetInt(key, defult);
        if (plain != defult) text = std::to_string(plain);
    }
    // Text that does not parse as a 32-bit number gives the default.
    return Vantrel::Util::TextParse::Int32(text).value_or(defult);
}

bool EncryptedPlayerPrefs::LoadBool(std::string_view key, bool defult) {
    const std::string_view defaultText = defult ? "True" : "False";
    std::string text = LoadString(key, defaultText);
    // Here a plain entry is an integer, with 1 for true: under default true, a plain 0 gives
    // "False", and no entry gives 1 and so "True" again.
    if (text == defaultText) text = engine::Preferences::Current().GetInt(key, defult ? 1 : 0) == 1 ? "True" : "False";
    return Vantrel::Util::TextParse::Bool(text).value_or(defult);
}
