/*
 * Feeds arbitrary bytes to the program's readers of outside data and aborts when a reader breaks a
 * promise, such as giving either a result or an error but not both. Targets that need log silence,
 * cipher settings, registered components or a folder call Prepared first, which sets these up once
 * per process. Inputs run one after another in the same process, so a target that changes shared
 * state has to reset it itself.
 */
#include "tests/fuzz/FuzzTargets.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/ScriptedInput.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/World.h"
#include "engine/prefs/Preferences.h"
#include "engine/scene/JsonText.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneLoader.h"
#include "game/GameComponents.h"
#include "game/services/Localize.h"
#include "game/util/CSVReader.h"
#include "game/util/DateTimeText.h"
#include "game/util/EncryptedPlayerPrefs.h"
#include "game/util/PrefsSettings.h"

namespace fuzz {
namespace {
namespace fs = std::filesystem;

// A broken promise of a reader: stop here, so the fuzzer keeps the input.
void Expect(bool holds) {
    if (!holds) std::abort();
}

// Quiet, keyed with fixed settings, components known, and a folder of this process's own. The
// suite replaying the inputs has installed its own settings already; the cipher is keyed once a
// process, so they stay.
const fs::path& Prepared() {
    static const fs::path folder = [] {
        engine::Log::SetSink([](engine::Log::Level, std::string_view) {});
        if (!Vantrel::Util::PrefsSettings::Installed())
            Vantrel::Util::PrefsSettings::Install({"FuzzPassPhrase012345", "FuzzSaltValue0123456"});
        Vantrel::RegisterGameComponents();
        fs::path made = fs::temp_directory_path() / ("gatefall-fuzz-" + std::to_string(::getpid()));
        fs::create_directories(made);
        // The path is built again because atexit takes a function without captures, and because
        // the static folder is destroyed before this handler runs. The error code keeps a failed
        // removal from throwing during exit.
        std::atexit([] {
            std::error_code ignored;
            fs::remove_all(fs::temp_directory_path() / ("gatefall-fuzz-" + std::to_string(::getpid())), ignored);
        });
        return made;
    }();
    return folder;
}

fs::path Written(const fs::path& file, std::string_view data) {
    fs::create_directories(file.parent_path());
    // The stream is a temporary, closed at the end of the statement, so the bytes are in the file
    // before a reader opens it.
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(data.data(), static_cast<std::streamsize>(data.size()));
    return file;
}
}  // namespace

void Csv(std::string_view data) {
    const auto rows = Vantrel::Util::Parameter::CSVReader::ParseRows(data);
    // Any input of at least one byte must give a row; an empty one may give none.
    Expect(data.empty() || !rows.empty());
}

void Tsv(std::string_view data) {
    const fs::path assets = Prepared() / "assets";
    Written(assets / "Localize.tsv", data);
    engine::Paths::SetAssetsFolder(assets);
    // Every input goes to the same path, so anything cached from the one before must be dropped or
    // the new bytes might not be read.
    engine::Resources::ClearCache();
    Localize::Reset();
    Localize::Instance().Get("Key");
    Localize::Reset();
    engine::Paths::SetAssetsFolder({});
}

void JsonAsset(std::string_view data) {
    Prepared();
    std::string error;
    const auto document = engine::ParseJson(data, "Fuzz.json", error);
    // True only when exactly one of document and error is present.
    Expect(document.has_value() != !error.empty());
    if (!document) return;
    engine::World world;
    engine::LoadContext context;
    context.file = "Fuzz.json";
    // The result is not checked: any document that parses, whatever its shape, just has to be
    // survived. The world is new for each input.
    engine::SceneLoader::BuildPrototypes(world, *document, context);
}

void ScriptedInput(std::string_view data) {
    const auto load = app::ScriptedInput::Parse(std::string(data), "fuzz.txt");
    Expect(load.script.has_value() != !load.error.empty());
    if (load) Expect(load.script->LastFrame() <= app::ScriptedInput::MAX_FRAME);
}

void Settings(std::string_view data) {
    const fs::path file = Written(Prepared() / "settings.json", data);
    const auto loaded = Vantrel::Util::PrefsSettings::LoadOrCreate(file);
    Expect(loaded.settings.has_value() != !loaded.error.empty());
}

void Cipher(std::string_view data) {
    Prepared();
    // First the bytes are taken as an encrypted entry, where failing is fine; then as plain text,
    // which must encrypt.
    EncryptedPlayerPrefs::Enc::DecryptString(data);
    const auto encrypted = EncryptedPlayerPrefs::Enc::EncryptString(data);
    Expect(encrypted.has_value());
    // Texts that are not UTF-8 are refused on the way back; every other comes back as it was.
    if (const auto decrypted = EncryptedPlayerPrefs::Enc::DecryptString(*encrypted)) Expect(*decrypted == data);
}

void DateTexts(std::string_view data) {
    using namespace Vantrel::Util;
    const auto moment = DateTimeText::ParseUtc(data);
    if (!moment) return;
    // Compares moments, not texts, as the input may be written differently from FormatUtc's
    // output. A text that fails to parse again compares unequal and aborts.
    Expect(DateTimeText::ParseUtc(DateTimeText::FormatUtc(*moment)) == moment);
    DateTimeText::FormatLocalGeneral(*moment);
}

}  // namespace fuzz
