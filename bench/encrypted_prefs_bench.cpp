// One encrypted preference write as the game makes it on every change of the crowd count:
// key and value encrypted, stored, flushed. Compare with BM_PrefsSetStringSave, the same
// write of ready-made Base64 text: the difference is the cost of the cipher.
#include <benchmark/benchmark.h>

#include <array>
#include <string_view>

#include "bench/BenchTempDir.h"
#include "engine/prefs/Preferences.h"
#include "game/util/EncryptedPlayerPrefs.h"
#include "game/util/PrefsSettings.h"

namespace {

constexpr std::array<std::string_view, 2> kCounts = {"17", "18"};

void BM_EncryptedSaveString(benchmark::State& state) {
    Vantrel::Util::PrefsSettings::Install({"BenchPassPhrase12345", "BenchSaltValue123456"});
    bench::BenchTempDir dir;
    engine::Preferences::Install(engine::Preferences::Open(dir.Path() / "prefs.sqlite3"));
    EncryptedPlayerPrefs::SaveString("CURRENT_OWN_DISK_COUNT", "0");  // keys the cipher outside the timing
    size_t i = 0;
    for (auto _ : state) EncryptedPlayerPrefs::SaveString("CURRENT_OWN_DISK_COUNT", kCounts[i++ % kCounts.size()]);
    engine::Preferences::Install(engine::Preferences::Open(""));
}
BENCHMARK(BM_EncryptedSaveString);

}  // namespace
