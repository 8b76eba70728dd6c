// One preference write made durable, three ways: through the engine's store, through SQLite
// directly (the floor for the store), and by rewriting a whole small file (what the store replaces).
// None of them calls fsync: in WAL mode with synchronous=NORMAL SQLite does not sync on commit
// either, so all three survive a crash of the game and none promises to survive a power cut.
// The direct SQLite file is set up as the store sets up its own (page size, journal, sync).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <string>
#include <string_view>

#include "bench/BenchTempDir.h"
#include "bench/RawSqliteCommit.h"
#include "engine/prefs/Preferences.h"

namespace {

// The shape the game writes: a 44-character Base64 key and a short Base64 value.
constexpr std::string_view kKey = "Q1VSUkVOVF9PV05fRElTS19DT1VOVF9lbmNyeXB0ZWQ=";
constexpr std::array<std::string_view, 2> kValues = {"k3T0bq8c1d9HcWm2pXyZAw==", "Zm9vYmFyYmF6cXV4MTIzNA=="};
static_assert(kKey.size() == 44);

void BM_PrefsSetStringSave(benchmark::State& state) {
    bench::BenchTempDir dir;
    auto prefs = engine::Preferences::Open(dir.Path() / "prefs.sqlite3");
    size_t i = 0;
    for (auto _ : state) {
        prefs->SetString(kKey, kValues[i++ % kValues.size()]);
        if (!prefs->Save()) return state.SkipWithError("Save failed");
    }
}
BENCHMARK(BM_PrefsSetStringSave);

double ThreadCpuMicroseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e6 + static_cast<double>(now.tv_nsec) / 1e3;
}

// A run's worth of saves one after another, as a crowd's gates and deaths make them: none may
// stall a frame. `slowest_us` is the longest single save in wall time (on a loaded machine a
// save the scheduler preempts counts too), `slowest_cpu_us` the longest in the thread's own
// time; `log_at_rest_kb` the write-ahead log left once the pause that follows has folded it in.
void BM_SaveBurst(benchmark::State& state) {
    constexpr int kSaves = 600;
    bench::BenchTempDir dir;
    const std::filesystem::path file = dir.Path() / "prefs.sqlite3";
    auto prefs = engine::Preferences::Open(file);
    double slowest = 0;
    double slowestCpu = 0;
    size_t i = 0;
    for (auto _ : state) {
        for (int save = 0; save < kSaves; ++save) {
            const auto start = std::chrono::steady_clock::now();
            const double startCpu = ThreadCpuMicroseconds();
            prefs->SetString(kKey, kValues[i++ % kValues.size()]);
            if (!prefs->Save()) return state.SkipWithError("Save failed");
            slowestCpu = std::max(slowestCpu, ThreadCpuMicroseconds() - startCpu);
            const std::chrono::duration<double, std::micro> took = std::chrono::steady_clock::now() - start;
            slowest = std::max(slowest, took.count());
        }
        state.PauseTiming();
        if (!prefs->Checkpoint()) return state.SkipWithError("Checkpoint failed");
        state.ResumeTiming();
    }
    std::error_code missing;
    const std::uintmax_t log = std::filesystem::file_size(file.string() + "-wal", missing);
    state.counters["slowest_us"] = slowest;
    state.counters["slowest_cpu_us"] = slowestCpu;
    state.counters["log_at_rest_kb"] = missing ? 0.0 : static_cast<double>(log) / 1024;
    state.SetItemsProcessed(state.iterations() * kSaves);
}
BENCHMARK(BM_SaveBurst)->Unit(benchmark::kMicrosecond);

void BM_SqliteUpsertCommit(benchmark::State& state) {
    bench::BenchTempDir dir;
    bench::RawSqliteCommit raw(dir.Path() / "raw.sqlite3");
    if (!raw.Ok()) return state.SkipWithError(raw.Error());
    size_t i = 0;
    for (auto _ : state) {
        if (!raw.Commit(kKey, kValues[i++ % kValues.size()])) {
            state.SkipWithError(raw.Error());
            break;
        }
    }
}
BENCHMARK(BM_SqliteUpsertCommit);

// A whole 2 KB preference file written beside the real one and renamed over it, per flush.
void BM_FileRewrite(benchmark::State& state) {
    bench::BenchTempDir dir;
    const std::string file = (dir.Path() / "prefs.txt").string();
    const std::string temporary = file + ".tmp";
    std::string contents(2048, 'p');
    size_t i = 0;
    for (auto _ : state) {
        contents[i++ % contents.size()] ^= 1;
        const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const bool written = fd >= 0 && write(fd, contents.data(), contents.size()) == ssize_t(contents.size());
        if (fd >= 0) close(fd);
        if (!written || std::rename(temporary.c_str(), file.c_str()) != 0)
            return state.SkipWithError(("cannot write " + temporary).c_str());
    }
}
BENCHMARK(BM_FileRewrite);

}  // namespace
