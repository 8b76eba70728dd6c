#pragma once
#include <string>
#include <vector>

// The fixed pass phrase and salt every test of this binary keys the preference store with.
namespace TestPrefsSettings {
inline constexpr const char* PASSPHRASE = "TestPassPhrase2024ab";
inline constexpr const char* SALT = "GatefallTestSalt0001";

// Independent of the game's code: OpenSSL directly, with the given pass phrase.
std::string Encrypt(const std::string& plain, const std::string& passphrase = PASSPHRASE);
std::string Decrypt(const std::string& base64);
std::vector<unsigned char> DecodeBase64(const std::string& text);
}  // namespace TestPrefsSettings
