/*
 * Checks the encrypted preference store from both sides: values go in through the game's code and
 * are read back raw with a separate cipher helper, or the other way round. Key names are encrypted
 * like the values, so an entry is found by encrypting its name again, which works only because
 * equal text gives equal cipher text. Older plain entries may lie beside the encrypted ones, and
 * the load tests fix which of the two wins. The store and the cipher settings are global, so a
 * test that replaces the settings has to put them back.
 */
#include "game/util/EncryptedPlayerPrefs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/prefs/Preferences.h"
#include "game/util/PrefsSettings.h"
#include "tests/KilledProcess.h"
#include "tests/game/encrypted_prefs_test_settings.h"

namespace {

using Enc = EncryptedPlayerPrefs::Enc;

// What a store holds under one key name before a read.
struct StoredEntries {
    std::optional<std::string> encrypted;  // written through the store
    std::optional<std::string> plainText;  // legacy string entry under the plain key name
    std::optional<int> plainInt;           // legacy integer entry under the plain key name
};

class EncryptedPrefsTest : public testing::Test {
protected:
    void SetUp() override {
        // Installs a fresh store, so nothing saved by an earlier test is found. The loops over
        // cases below call SetUp again for the same reason.
        engine::Preferences::Install(engine::Preferences::Open(""));
        // The sink captures this fixture and has to be gone before the fixture is, which TearDown
        // sees to.
        engine::Log::SetSink([this](engine::Log::Level level, std::string_view line) {
            if (level == engine::Log::Level::Error) errors.emplace_back(line);
        });
    }
    void TearDown() override { engine::Log::SetSink(nullptr); }

    static engine::Preferences& Store() { return engine::Preferences::Current(); }

    // Only the encrypted text goes through the game's code; the plain entries are written straight
    // to the store, as a legacy entry would lie there. The two plain forms share one key name, so
    // a case sets at most one of them.
    static void Put(const std::string& key, const StoredEntries& entries) {
        if (entries.encrypted) EncryptedPlayerPrefs::SaveString(key, *entries.encrypted);
        if (entries.plainText) Store().SetString(key, *entries.plainText);
        if (entries.plainInt) Store().SetInt(key, *entries.plainInt);
    }

    // The raw entry under the encrypted form of `key`, found without the game's cipher code.
    static std::string RawEntry(const std::string& key) { return Store().GetString(TestPrefsSettings::Encrypt(key)); }

    std::vector<std::string> errors;
};

TEST_F(EncryptedPrefsTest, CipherTextLengthFollowsPkcs7Padding) {
    struct Case {
        std::string plain;
        std::size_t base64Length;
        std::size_t cipherBytes;
    };
    // Padding adds 1 to 16 bytes, so a text that fills its block gets a whole block more: 15 bytes
    // give 16, but 16 give 32. Base64 writes 4 characters for every 3 bytes begun, so 16 bytes
    // become 24 characters and 32 become 44.
    const Case cases[] = {
        {"", 24, 16},
        {"PLAY_COUNT", 24, 16},
        {"123456789012345", 24, 16},
        {"1234567890123456", 44, 32},
        {"CURRENT_OWN_DISK_COUNT", 44, 32},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.plain);
        std::optional<std::string> cipher = Enc::EncryptString(c.plain);
        ASSERT_TRUE(cipher);
        EXPECT_EQ(cipher->size(), c.base64Length);
        EXPECT_EQ(TestPrefsSettings::DecodeBase64(*cipher).size(), c.cipherBytes);
    }
}

TEST_F(EncryptedPrefsTest, EncryptionIsDeterministicAndRoundTrips) {
    for (const std::string& text :
         std::vector<std::string>{"", "True", "-2147483648", "Ünïcødé ÷ × 日本", std::string(1000, 'x')}) {
        SCOPED_TRACE(text);
        std::optional<std::string> once = Enc::EncryptString(text);
        ASSERT_TRUE(once);
        // Equal text has to give equal cipher text, because a key name is looked up by its
        // encrypted form. With a random part in it, a saved entry would not be found again.
        EXPECT_EQ(once, Enc::EncryptString(text));
        EXPECT_EQ(Enc::DecryptString(*once), text);
    }
}

TEST_F(EncryptedPrefsTest, StoredEntryDecryptsWithPlainOpenSsl) {
    EncryptedPlayerPrefs::SaveString("PLAY_COUNT", "7");

    std::string value = RawEntry("PLAY_COUNT");
    ASSERT_FALSE(value.empty());
    EXPECT_EQ(TestPrefsSettings::Decrypt(value), "7");
    // The readable name must not appear in the store, only its encrypted form.
    EXPECT_FALSE(Store().HasKey("PLAY_COUNT"));
}

TEST_F(EncryptedPrefsTest, KeyIsDerivedOnceForItsSettings) {
    // This first load makes sure the key exists before the count is taken. The ten calls in the
    // loop then have to leave the count as it is.
    EncryptedPlayerPrefs::LoadInt("LEVEL_COUNT", 1);
    const int derived = Enc::KeyDerivationCount();
    for (int i = 0; i < 5; ++i) {
        EncryptedPlayerPrefs::SaveInt("LEVEL_COUNT", i);
        EncryptedPlayerPrefs::LoadInt("LEVEL_COUNT", 1);
    }
    EXPECT_EQ(Enc::KeyDerivationCount(), derived);
}

TEST_F(EncryptedPrefsTest, OtherInstalledSettingsKeyTheStoreAnew) {
    EncryptedPlayerPrefs::SaveString("PLAY_COUNT", "7");
    const std::string other = "OtherPassPhrase0001x";
    Vantrel::Util::PrefsSettings::Install({other, TestPrefsSettings::SALT});
    // The key name is encrypted with the other settings too, so this makes a second entry and does
    // not overwrite the "7".
    EncryptedPlayerPrefs::SaveString("PLAY_COUNT", "8");
    const std::string entry = Store().GetString(TestPrefsSettings::Encrypt("PLAY_COUNT", other));
    // The usual settings go back in before the checks: the last one needs them to find the "7",
    // and so do the tests that follow.
    Vantrel::Util::PrefsSettings::Install({TestPrefsSettings::PASSPHRASE, TestPrefsSettings::SALT});
    EXPECT_EQ(entry, TestPrefsSettings::Encrypt("8", other));
    EXPECT_EQ(EncryptedPlayerPrefs::LoadString("PLAY_COUNT", ""), "7");
}

TEST_F(EncryptedPrefsTest, SaveIntAndSaveBoolWriteTheTextForms) {
    EncryptedPlayerPrefs::SaveBool("A", true);
    EncryptedPlayerPrefs::SaveString("B", "True");
    EncryptedPlayerPrefs::SaveBool("C", false);
    EncryptedPlayerPrefs::SaveInt("D", -42);
    // "True" saved as text and true saved as a bool give the same raw entry, which shows that a
    // bool is stored as that very word.
    EXPECT_EQ(RawEntry("A"), RawEntry("B"));
    EXPECT_EQ(TestPrefsSettings::Decrypt(RawEntry("C")), "False");
    EXPECT_EQ(TestPrefsSettings::Decrypt(RawEntry("D")), "-42");
}

TEST_F(EncryptedPrefsTest, SaveStringOutlivesAKilledGame) {
    std::filesystem::path folder = std::filesystem::path(testing::TempDir()) / "encrypted_prefs_flush";
    // Removes what an earlier run left, since an old file with the same value would let the test
    // pass without a save.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    // The process is killed right after the save and gets no orderly shutdown, so the value must
    // have reached the file by the time SaveString returns.
    tests::RunThenKill([&folder] {
        engine::Preferences::Install(engine::Preferences::Open(folder / "prefs.sqlite3"));
        EncryptedPlayerPrefs::SaveString("CURRENT_MONEY", "1500");
    });

    std::unique_ptr<engine::Preferences> reopened = engine::Preferences::Open(folder / "prefs.sqlite3");
    EXPECT_EQ(TestPrefsSettings::Decrypt(reopened->GetString(TestPrefsSettings::Encrypt("CURRENT_MONEY"))), "1500");
}

TEST_F(EncryptedPrefsTest, LoadStringPrefersEncryptedThenLegacyThenDefault) {
    struct Case {
        const char* name;
        StoredEntries stored;
        std::string expected;
    };
    // An encrypted empty text counts as stored and is returned, not the default. A legacy integer
    // is not turned into text, so LoadString gives the default for it.
    const Case cases[] = {
        {"nothing stored", {}, "dflt"},
        {"encrypted", {"hello", std::nullopt, std::nullopt}, "hello"},
        {"encrypted empty text", {"", std::nullopt, std::nullopt}, ""},
        {"legacy text", {std::nullopt, "old", std::nullopt}, "old"},
        {"encrypted beats legacy", {"new", "old", std::nullopt}, "new"},
        {"legacy integer is not text", {std::nullopt, std::nullopt, 5}, "dflt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        Put("KEY", c.stored);
        EXPECT_EQ(EncryptedPlayerPrefs::LoadString("KEY", "dflt"), c.expected);
    }
}

TEST_F(EncryptedPrefsTest, LoadIntReadsEncryptedOrLegacyEntries) {
    struct Case {
        const char* name;
        StoredEntries stored;
        int defult;
        int expected;
    };
    // An encrypted value equal to the default does not settle the read: "1" with default 1 beside
    // a legacy 5 gives 5, while "3" gives 3. Text that is not a whole 32-bit number gives the
    // default, so 2147483647 is read but 2147483648, one more, is not.
    const Case cases[] = {
        {"nothing stored", {}, 1, 1},
        {"encrypted", {"5", std::nullopt, std::nullopt}, 1, 5},
        {"encrypted with blanks and sign", {" -12 ", std::nullopt, std::nullopt}, 1, -12},
        {"encrypted plus sign", {"+8", std::nullopt, std::nullopt}, 1, 8},
        {"legacy integer", {std::nullopt, std::nullopt, 5}, 1, 5},
        {"legacy text", {std::nullopt, "7", std::nullopt}, 1, 7},
        {"encrypted default text beside legacy integer", {"1", std::nullopt, 5}, 1, 5},
        {"encrypted other value beside legacy integer", {"3", std::nullopt, 5}, 1, 3},
        {"not a number", {"abc", std::nullopt, std::nullopt}, 4, 4},
        {"out of 32-bit range", {"2147483648", std::nullopt, std::nullopt}, 4, 4},
        {"largest 32-bit value", {"2147483647", std::nullopt, std::nullopt}, 4, 2147483647},
        {"decimal", {"1.5", std::nullopt, std::nullopt}, 4, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        Put("PLAY_COUNT", c.stored);
        EXPECT_EQ(EncryptedPlayerPrefs::LoadInt("PLAY_COUNT", c.defult), c.expected);
    }
}

TEST_F(EncryptedPrefsTest, LoadBoolReadsEncryptedOrLegacyEntries) {
    struct Case {
        const char* name;
        StoredEntries stored;
        bool defult;
        bool expected;
    };
    // Of the legacy integers only 1 is true; a 2 gives false even where the default is true, so it
    // counts as a stored value. As with integers, an encrypted "False" that equals the default
    // yields to a legacy 1. Case and outer blanks are ignored, but another word such as "yes"
    // gives the default.
    const Case cases[] = {
        {"nothing stored, default true", {}, true, true},
        {"nothing stored, default false", {}, false, false},
        {"legacy integer 2 is not true", {std::nullopt, std::nullopt, 2}, true, false},
        {"legacy integer 1", {std::nullopt, std::nullopt, 1}, false, true},
        {"legacy integer 0", {std::nullopt, std::nullopt, 0}, true, false},
        {"encrypted False", {"False", std::nullopt, std::nullopt}, true, false},
        {"encrypted in other case and blanks", {"  tRUE ", std::nullopt, std::nullopt}, false, true},
        {"encrypted default text beside legacy integer", {"False", std::nullopt, 1}, false, true},
        {"not a boolean", {"yes", std::nullopt, std::nullopt}, true, true},
        {"legacy text", {std::nullopt, "True", std::nullopt}, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        Put("IS_FIRST_PLAY", c.stored);
        EXPECT_EQ(EncryptedPlayerPrefs::LoadBool("IS_FIRST_PLAY", c.defult), c.expected);
    }
}

TEST_F(EncryptedPrefsTest, UnreadableStoredValueReadsAsDefaultAndIsReportedOnce) {
    struct Case {
        const char* key;
        std::string stored;
    };
    // Each value fails at a different step: the Base64 alphabet, its padding, a length of 3 bytes
    // where whole 16-byte blocks are needed, the decryption with another passphrase, and the check
    // for UTF-8 after a decryption that works.
    const Case cases[] = {
        {"BAD_BASE64", "not base64!"},
        {"BAD_PADDING_CHARACTERS", "QQ=A"},
        {"NOT_A_WHOLE_BLOCK", "QUJD"},
        {"OTHER_PASSPHRASE", TestPrefsSettings::Encrypt("5", "AnotherPassPhrase123")},
        {"NOT_UTF8", TestPrefsSettings::Encrypt("\xff\xfe")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        errors.clear();
        // The cases share one store without a new SetUp, which works because each has its own key
        // name.
        Store().SetString(TestPrefsSettings::Encrypt(c.key), c.stored);
        EXPECT_EQ(EncryptedPlayerPrefs::LoadString(c.key, "dflt"), "dflt");
        EXPECT_EQ(EncryptedPlayerPrefs::LoadInt(c.key, 4), 4);
        EXPECT_TRUE(EncryptedPlayerPrefs::LoadBool(c.key, true));
        // Three loads of the same bad value give one log line, and it names the readable key, not
        // the encrypted one.
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(c.key), std::string::npos) << errors[0];
    }
}

TEST_F(EncryptedPrefsTest, TheStoreOpensWithItsOwnSettingsAndKeepsItsCheckEncrypted) {
    const std::string other = "AnotherPassPhrase123";
    using Entries = std::vector<std::pair<std::string, std::string>>;
    struct Case {
        const char* name;
        Entries stored;  // raw entries
        bool opens;
    };
    // "Language" has eight letters and so the shape of Base64, but it decodes to 6 bytes, not a
    // whole block, and must pass as a legacy name. Encrypted entries that the installed settings
    // cannot read close the store, even when it has no check entry.
    const Case cases[] = {
        {"a new store", {}, true},
        {"a legacy plain entry whose name is Base64-shaped", {{"Language", "Japanese"}}, true},
        {"legacy plain entries beside encrypted ones",
         {{"Language", "Japanese"},
          {"LEVEL_COUNT", "4"},
          {TestPrefsSettings::Encrypt("PLAY_COUNT"), TestPrefsSettings::Encrypt("3")}},
         true},
        {"the plain check of older builds", {{"STORE_CHECK", TestPrefsSettings::Encrypt("STORE_CHECK")}}, true},
        {"the plain check of other settings",
         {{"STORE_CHECK", TestPrefsSettings::Encrypt("STORE_CHECK", other)}},
         false},
        {"entries of other settings without a check",
         {{TestPrefsSettings::Encrypt("PLAY_COUNT", other), TestPrefsSettings::Encrypt("3", other)}},
         false},
        {"the encrypted check of other settings",
         {{TestPrefsSettings::Encrypt("STORE_CHECK", other), TestPrefsSettings::Encrypt("True", other)}},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        for (const auto& [key, value] : c.stored) Store().SetString(key, value);
        EXPECT_EQ(EncryptedPlayerPrefs::OpensStore(), c.opens);
        // The checks below concern the entry that a successful opening writes, so they do not
        // apply to a refused store.
        if (!c.opens) continue;
        // A plain check entry, as one of the cases has, is gone after the opening; an encrypted
        // one with the value "True" stands in its place.
        EXPECT_FALSE(Store().HasKey("STORE_CHECK"));
        EXPECT_EQ(TestPrefsSettings::Decrypt(RawEntry("STORE_CHECK")), "True");
        EXPECT_TRUE(EncryptedPlayerPrefs::OpensStore()) << "once more, from the check it wrote";
    }
    // A refused store is reported through the return value alone and logs no error.
    EXPECT_TRUE(errors.empty()) << errors.front();
}

}  // namespace
