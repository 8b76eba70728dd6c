/*
 * Encrypts and decrypts preference text with OpenSSL directly, so a test can hold the game's store
 * against a second implementation. Encrypt sends plain text through Run and then base64; Decrypt
 * goes the other way through DecodeBase64. Key and IV are derived afresh on each call, so calls
 * share no cipher state.
 */
#include "tests/game/encrypted_prefs_test_settings.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <array>
#include <memory>

#include "game/util/PrefsSettings.h"

namespace TestPrefsSettings {
namespace {

// Installed before any test runs, so no test ever touches the user's settings.json.
class InstallFixedSettings : public testing::Environment {
public:
    void SetUp() override { Vantrel::Util::PrefsSettings::Install({PASSPHRASE, SALT}); }
};

// Runs during static initialisation, ahead of RUN_ALL_TESTS; GoogleTest takes ownership and
// deletes the object.
[[maybe_unused]] testing::Environment* const installed = testing::AddGlobalTestEnvironment(new InstallFixedSettings);

struct KeyAndIv {
    std::array<unsigned char, 32> key;
    std::array<unsigned char, 16> iv;
};

KeyAndIv Derive(const std::string& passphrase) {
    std::array<unsigned char, 48> derived{};
    // The 20 is the byte length of SALT, so a salt of another length needs it changed too.
    PKCS5_PBKDF2_HMAC(passphrase.data(), static_cast<int>(passphrase.size()),
                      reinterpret_cast<const unsigned char*>(SALT), 20, 1000, EVP_sha1(),
                      static_cast<int>(derived.size()), derived.data());
    KeyAndIv result{};
    // Bytes 0 to 31 become the key and bytes 32 to 47 the IV.
    std::copy_n(derived.begin(), 32, result.key.begin());
    std::copy_n(derived.begin() + 32, 16, result.iv.begin());
    return result;
}

std::vector<unsigned char> Run(bool encrypt, const std::string& passphrase, const std::vector<unsigned char>& input) {
    KeyAndIv material = Derive(passphrase);
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    EVP_CipherInit_ex(context.get(), EVP_aes_256_cbc(), nullptr, material.key.data(), material.iv.data(),
                      encrypt ? 1 : 0);
    // CBC padding adds 1 to 16 bytes: 20 bytes in give 32 out, 32 give 48.
    std::vector<unsigned char> output(input.size() + 16);
    int length = 0;
    int last = 0;
    EVP_CipherUpdate(context.get(), output.data(), &length, input.data(), static_cast<int>(input.size()));
    // Decryption fails here on bad padding, and the caller gets an empty vector.
    if (EVP_CipherFinal_ex(context.get(), output.data() + length, &last) != 1) return {};
    output.resize(static_cast<std::size_t>(length + last));
    return output;
}

}  // namespace

std::vector<unsigned char> DecodeBase64(const std::string& text) {
    std::vector<unsigned char> bytes(text.size() / 4 * 3);
    int length = EVP_DecodeBlock(bytes.data(), reinterpret_cast<const unsigned char*>(text.data()),
                                 static_cast<int>(text.size()));
    // EVP_DecodeBlock counts padding as zero bytes: "QQ==" gives 3, of which 1 is real.
    std::size_t padding = text.ends_with("==") ? 2 : text.ends_with('=') ? 1 : 0;
    bytes.resize(length < 0 ? 0 : static_cast<std::size_t>(length) - padding);
    return bytes;
}

std::string Encrypt(const std::string& plain, const std::string& passphrase) {
    std::vector<unsigned char> cipher = Run(true, passphrase, {plain.begin(), plain.end()});
    // The terminating NUL that EVP_EncodeBlock adds lands on the string's own terminator.
    std::string text(4 * ((cipher.size() + 2) / 3), '\0');
    EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), cipher.data(), static_cast<int>(cipher.size()));
    return text;
}

std::string Decrypt(const std::string& base64) {
    std::vector<unsigned char> plain = Run(false, PASSPHRASE, DecodeBase64(base64));
    return {plain.begin(), plain.end()};
}

}  // namespace TestPrefsSettings
